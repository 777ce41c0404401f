#include "fileatpath.h"

#include <fcntl.h>
#include <unistd.h>

qelFileAtPath::qelFileAtPath(std::string path) : path(std::move(path))
{
    // Not waiting, whatever the file is (a FIFO too): only its identity counts. A file that
    // cannot be opened is known by its path alone.
    descriptor = open(this->path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    there = descriptor >= 0 ? fstat(descriptor, &identity) == 0
                            : stat(this->path.c_str(), &identity) == 0;
}

qelFileAtPath::~qelFileAtPath()
{
    if (descriptor >= 0)
        close(descriptor);
}

bool qelFileAtPath::isStillThere() const
{
    struct stat now;
    if (stat(path.c_str(), &now) != 0)
        return !there;
    return there && now.st_dev == identity.st_dev && now.st_ino == identity.st_ino;
}
