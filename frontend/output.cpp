#include "output.h"

#include "fileutil.h"
#include "trees/xmlstream.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

feWriteResult writeStructureFile(const xml_file_node_s* includeRoot, const std::string& path,
                                 const std::function<bool(xml_stream&)>& writeSyntax,
                                 std::string& error)
{
    std::string temporary = createFileBeside(path);
    if (temporary.empty()) {
        error = "cannot create a file beside \"" + path + "\": " + std::strerror(errno);
        return feWriteResult::failed;
    }
    feWriteResult result = feWriteResult::written;
    {
        // The root file holds the top-level elements. Its names are checked once they are
        // written: a source without elements is told as such, whatever its name.
        xml_stream stream;
        if (!stream.begin(includeRoot, includeRoot, temporary.c_str(), false, false))
            result = feWriteResult::failed;
        else if (!writeSyntax(stream))
            result = feWriteResult::empty;
        else if (!xml_stream::check_names(includeRoot) || !stream.end())
            result = feWriteResult::failed;
    }
    if (result == feWriteResult::failed)
        error = "cannot write \"" + temporary + "\"";
    if (result != feWriteResult::written) {
        std::remove(temporary.c_str());
        return result;
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        error = "cannot replace \"" + path + "\": " + std::strerror(errno);
        std::remove(temporary.c_str());
        return feWriteResult::failed;
    }
    return result;
}
