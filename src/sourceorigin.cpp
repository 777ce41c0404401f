#include "sourceorigin.h"

#include "bytebuffer.h"
#include "fileutil.h"
#include "formats/sourcebundle.h"
#include "textbuffer.h"

qelSourceOrigin::qelSourceOrigin(const char* path)
{
    setBundlePath(path);
}

void qelSourceOrigin::setBundlePath(const char* path)
{
    bundlePath = path ? path : "";
    fromBundle = path != nullptr;
}

qelTextBuffer* qelSourceOrigin::loadSource(const char* fileName) const
{
    qelByteBuffer* bytes = loadBytes(fileName);
    if (!bytes)
        return nullptr;
    qelTextBuffer* text = new qelTextBuffer(*bytes);
    bytes->free();
    delete bytes;
    return text;
}

qelByteBuffer* qelSourceOrigin::loadBytes(const char* fileName) const
{
    if (!fileName)
        return nullptr;
    if (fromBundle)
        return qelSourceBundleReader::readBundledFile(bundlePath.c_str(), fileName);
    qelByteBuffer* bytes = new qelByteBuffer;
    if (!readWholeFile(fileName, *bytes)) {
        delete bytes;
        return nullptr;
    }
    return bytes;
}
