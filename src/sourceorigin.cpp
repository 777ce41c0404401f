/*
 * Loads a file's text or raw bytes, either from the bundle kept open since construction or from
 * disk, and turns a failed load into a reason phrase. loadSource goes through loadBytes and
 * converts the bytes to a text buffer. loadBytes clears errno before reading, so whyNotLoaded sees
 * only the read's own error.
 */
#include "sourceorigin.h"

#include "bytebuffer.h"
#include "fileutil.h"
#include "formats/sourcebundle.h"
#include "keptfile.h"
#include "textbuffer.h"

#include <cerrno>
#include <cstring>

qelSourceOrigin::qelSourceOrigin(const char* path)
{
    setBundlePath(path);
}

void qelSourceOrigin::setBundlePath(const char* path)
{
    // A null path drops any bundle, so texts come from disk again.
    bundle = path ? qelKeptFile::open(path) : nullptr;
}

const std::string& qelSourceOrigin::getBundlePath() const
{
    // A static empty string keeps the returned reference valid for disk origins.
    static const std::string none;
    return bundle ? bundle->getPath() : none;
}

qelTextBuffer* qelSourceOrigin::loadSource(const char* fileName, std::string* failure) const
{
    qelByteBuffer* bytes = loadBytes(fileName, failure);
    if (!bytes)
        return nullptr;
    qelTextBuffer* text = new qelTextBuffer(*bytes);
    // The text buffer copies the lines into its own storage, so the bytes are released here.
    bytes->free();
    delete bytes;
    return text;
}

qelByteBuffer* qelSourceOrigin::loadBytes(const char* fileName, std::string* failure) const
{
    bool notRegular = false;
    errno = 0;
    qelByteBuffer* bytes = fileName ? readBytes(fileName, notRegular) : nullptr;
    if (!bytes && failure)
        *failure = whyNotLoaded(fileName, notRegular, errno);
    return bytes;
}

std::string qelSourceOrigin::whyNotLoaded(const char* fileName, bool notRegular, int reason) const
{
    // A bundle that failed to open is reported first, whatever the file, since nothing from it
    // could be read.
    if (bundle && bundle->getDescriptor() < 0)
        return "its source bundle \"" + bundle->getPath() + "\" " +
               (bundle->isNotRegular() ? std::string("is ") + kNotRegularFile
                                       : "cannot be opened: " + bundle->getFailure());
    if (!fileName)
        return "it has no name";
    if (notRegular)
        return std::string("it is ") + kNotRegularFile;
    // A file on disk that could not be opened says why ("Too many open files"); a bundle that
    // lacks the file, or a file cut short while read, has no reason of the system's.
    if (!bundle && reason != 0)
        return std::string("its text cannot be read: ") + std::strerror(reason);
    return "its text cannot be read";
}

qelByteBuffer* qelSourceOrigin::readBytes(const char* fileName, bool& notRegular) const
{
    if (bundle)
        return qelSourceBundleReader::readBundledFile(*bundle, fileName);
    qelByteBuffer* bytes = new qelByteBuffer;
    if (!readWholeFile(fileName, *bytes, &notRegular)) {
        delete bytes;
        return nullptr;
    }
    return bytes;
}
