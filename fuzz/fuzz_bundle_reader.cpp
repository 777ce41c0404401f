// Any bytes as a source bundle: looking a file up answers its bytes or null, within what the
// bundle holds, and nothing else.

#include "bytebuffer.h"
#include "formats/sourcebundle.h"
#include "fuzzinputfile.h"
#include "keptfile.h"
#include "sourceorigin.h"
#include "textbuffer.h"

#include <cstdlib>
#include <memory>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static FuzzInputFile bundle;
    const char* path = bundle.write(data, size);

    // The name of the first record, when there is one, and names that are not in it.
    std::string firstName;
    if (size >= 4) {
        size_t length = data[0] | data[1] << 8 | data[2] << 16 | size_t(data[3]) << 24;
        if (length <= size - 4)
            firstName.assign(reinterpret_cast<const char*>(data) + 4, length);
    }
    const std::shared_ptr<const qelKeptFile> kept = qelKeptFile::open(path);
    for (const std::string& name : {firstName, std::string("b.h"), std::string()}) {
        qelByteBuffer* bytes = qelSourceBundleReader::readBundledFile(*kept, name.c_str());
        if (bytes) {
            if (bytes->getSize() > size)
                abort();
            bytes->free();
            delete bytes;
        }
    }
    delete qelSourceOrigin(path).loadSource(firstName.c_str());
    return 0;
}
