#include "output.h"

#include "trees/xmlstream.h"
#include "wholefile.h"

feWriteResult writeStructureFile(const xml_file_node_s* includeRoot, const std::string& path,
                                 const std::function<bool(xml_stream&)>& writeSyntax,
                                 std::string& error)
{
    feWriteResult result = feWriteResult::failed;
    std::string namesFault;
    const std::string failure = replaceFileWhole(path, [&](const std::string& temporary) {
        // The root file holds the top-level elements. Its names are checked once they are
        // written: a source without elements is told as such, whatever its name.
        xml_stream stream;
        if (!stream.begin(includeRoot, includeRoot, temporary.c_str(), false, false))
            return false;
        if (!writeSyntax(stream)) {
            result = feWriteResult::empty;
            return false;
        }
        namesFault = xml_stream::names_fault(includeRoot);
        if (!namesFault.empty() || !stream.end())
            return false;
        result = feWriteResult::written;
        return true;
    });
    if (result == feWriteResult::empty)
        return result;
    if (!failure.empty()) {
        error = "cannot write \"" + path + "\": " + (namesFault.empty() ? failure : namesFault);
        return feWriteResult::failed;
    }
    return result;
}
