/*
 * Opens the file once at construction and records either the descriptor or why opening failed; the
 * destructor closes it.
 */
#include "keptfile.h"

#include "fileutil.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

std::shared_ptr<const qelKeptFile> qelKeptFile::open(const std::string& path)
{
    return std::shared_ptr<const qelKeptFile>(new qelKeptFile(path));
}

qelKeptFile::qelKeptFile(std::string path) : path(std::move(path))
{
    descriptor = openRegularFile(this->path.c_str(), &notRegular);
    // errno is read at once, before any other call can change it; notRegular picks the fixed
    // message instead.
    if (descriptor < 0)
        failure = notRegular ? kNotRegularFile : std::strerror(errno);
}

qelKeptFile::~qelKeptFile()
{
    if (descriptor >= 0)
        close(descriptor);
}
