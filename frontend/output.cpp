#include "output.h"

#include "fileutil.h"
#include "trees/xmlrep.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

bool writeStructureFile(xml_file_node_s* includeRoot, xml_node_s* syntaxRoot,
                        const std::string& path, std::string& error)
{
    std::string temporary = createFileBeside(path);
    if (temporary.empty()) {
        error = "cannot create a file beside \"" + path + "\": " + std::strerror(errno);
        return false;
    }
    bool written = xml_write(includeRoot, syntaxRoot, temporary.c_str(), false, nullptr, 0, false);
    if (!written) {
        error = "cannot write \"" + temporary + "\"";
        std::remove(temporary.c_str());
        return false;
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        error = "cannot replace \"" + path + "\": " + std::strerror(errno);
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}
