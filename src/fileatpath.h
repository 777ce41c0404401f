#ifndef RAVO_FILEATPATH_H
#define RAVO_FILEATPATH_H

#include <string>
#include <sys/stat.h>

// The file at a path when this is made, or that there was none, held open while this lives so
// that no later file can take its identity (device and inode): whether the path still holds
// it tells whether another file was put in its place meanwhile.
class qelFileAtPath
{
public:
    explicit qelFileAtPath(std::string path);
    ~qelFileAtPath();
    qelFileAtPath(const qelFileAtPath&) = delete;
    qelFileAtPath& operator=(const qelFileAtPath&) = delete;

    // Whether the path holds the same file still, or still none.
    bool isStillThere() const;

private:
    std::string path;
    int descriptor = -1;
    bool there = false;
    struct stat identity = {};
};

#endif
