#include "keptfile.h"

#include "fileutil.h"

#include <unistd.h>

std::shared_ptr<const qelKeptFile> qelKeptFile::open(const std::string& path)
{
    return std::shared_ptr<const qelKeptFile>(new qelKeptFile(path));
}

qelKeptFile::qelKeptFile(std::string path) : path(std::move(path))
{
    descriptor = openRegularFile(this->path.c_str(), &notRegular);
}

qelKeptFile::~qelKeptFile()
{
    if (descriptor >= 0)
        close(descriptor);
}
