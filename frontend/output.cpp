#include "output.h"

#include "trees/xmlrep.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

bool writeStructureFile(xml_file_node_s* includeRoot, xml_node_s* syntaxRoot,
                        const std::string& path, std::string& error)
{
    std::string temporary = path + ".XXXXXX";
    int descriptor = mkstemp(&temporary[0]);
    if (descriptor < 0) {
        error = "cannot create \"" + temporary + "\": " + std::strerror(errno);
        return false;
    }
    // mkstemp makes the file private; give it the mode a plain create would.
    mode_t mask = umask(0);
    umask(mask);
    fchmod(descriptor, 0666 & ~mask);
    close(descriptor);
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
