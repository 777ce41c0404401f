#include "sourceorigin.h"

#include "bytebuffer.h"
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
    if (!fileName)
        return nullptr;
    if (fromBundle) {
        qelByteBuffer* bytes = qelSourceBundleReader::readBundledFile(bundlePath.c_str(), fileName);
        if (!bytes)
            return nullptr;
        qelTextBuffer* text = new qelTextBuffer(*bytes);
        bytes->free();
        delete bytes;
        return text;
    }
    qelTextBuffer* text = new qelTextBuffer;
    if (!text->load(fileName)) {
        delete text;
        return nullptr;
    }
    return text;
}
