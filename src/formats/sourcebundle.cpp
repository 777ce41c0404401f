#include "formats/sourcebundle.h"

#include "bytebuffer.h"
#include "fileutil.h"
#include "keptfile.h"
#include "trees/xmlrep.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>

namespace {

// A bundle read through its kept descriptor, at an offset of its own, with the count of
// bytes not yet consumed, so that no length read from it is trusted beyond what the file holds.
class BundleInput
{
public:
    explicit BundleInput(const qelKeptFile& bundle) : descriptor(bundle.getDescriptor())
    {
        struct stat status;
        if (descriptor >= 0 && fstat(descriptor, &status) == 0 && status.st_size > 0)
            left = static_cast<uint64_t>(status.st_size);
    }

    bool isOpen() const { return descriptor >= 0; }

    bool readLength(uint32_t& value)
    {
        unsigned char bytes[4];
        if (left < sizeof(bytes) || !readAt(descriptor, offset, bytes, sizeof(bytes)))
            return false;
        consume(sizeof(bytes));
        value = bytes[0] | bytes[1] << 8 | bytes[2] << 16 | static_cast<uint32_t>(bytes[3]) << 24;
        return value <= left;
    }
    // Reads a length and the bytes it announces; true when they equal the text.
    bool readName(const char* text, size_t textLength, bool& equal)
    {
        uint32_t length = 0;
        if (!readLength(length))
            return false;
        equal = length == textLength;
        if (!equal)
            return skip(length);
        std::string name(length, '\0');
        if (!readAt(descriptor, offset, name.data(), length))
            return false;
        consume(length);
        equal = std::memcmp(name.data(), text, length) == 0;
        return true;
    }
    // A length read before was checked against what is left.
    bool skip(uint32_t count)
    {
        consume(count);
        return true;
    }
    bool read(uint32_t count, qelByteBuffer& bytes)
    {
        if (!bytes.readAt(descriptor, offset, count))
            return false;
        consume(count);
        return true;
    }

private:
    void consume(uint64_t count)
    {
        offset += count;
        left -= count;
    }

    int descriptor;
    uint64_t offset = 0;
    uint64_t left = 0;
};

bool writeLength(std::FILE* file, uint32_t value)
{
    const unsigned char bytes[4] = {
        static_cast<unsigned char>(value), static_cast<unsigned char>(value >> 8),
        static_cast<unsigned char>(value >> 16), static_cast<unsigned char>(value >> 24)};
    return std::fwrite(bytes, 1, sizeof(bytes), file) == sizeof(bytes);
}

bool writeBytes(std::FILE* file, const char* data, uint32_t size)
{
    return writeLength(file, size) && (size == 0 || std::fwrite(data, 1, size, file) == size);
}

// The source files of an include tree are its root and its leaves; include entries only
// group the directives of a file.
bool isSourceFile(const xml_file_node_s* node)
{
    return !node->parent || node->child_count == 0;
}

} // namespace

qelByteBuffer* qelSourceBundleReader::readBundledFile(const qelKeptFile& file, const char* fileName)
{
    BundleInput bundle(file);
    if (!bundle.isOpen() || !fileName)
        return nullptr;
    size_t wanted = std::strlen(fileName);
    for (;;) {
        bool found = false;
        uint32_t size = 0;
        if (!bundle.readName(fileName, wanted, found) || !bundle.readLength(size))
            return nullptr;
        if (found) {
            qelByteBuffer* content = new qelByteBuffer;
            if (bundle.read(size, *content))
                return content;
            delete content;
            return nullptr;
        }
        if (!bundle.skip(size))
            return nullptr;
    }
}

bool qelSourceBundleWriter::write(const char* basePath, const std::vector<xml_node_s*>& roots)
{
    if (!basePath)
        return roots.empty();
    bool all = true;
    for (size_t i = 0; i < roots.size(); ++i) {
        std::string path = std::string(basePath) + "." + std::to_string(i) + ".source";
        if (!writeBundle(path, roots[i] ? roots[i]->file : nullptr))
            all = false;
    }
    return all;
}

bool qelSourceBundleWriter::writeBundle(const std::string& path, const xml_file_node_s* includeRoot,
                                        const qelSourceOrigin& origin)
{
    std::FILE* bundle = std::fopen(path.c_str(), "wb");
    if (!bundle)
        return false;
    written.clear();
    int failure = 0; // the reason of the write that failed: loading texts sets errno too
    std::vector<const xml_file_node_s*> pending;
    if (includeRoot)
        pending.push_back(includeRoot);
    while (!pending.empty() && !failure) {
        const xml_file_node_s* node = pending.back();
        pending.pop_back();
        for (int i = node->child_count - 1; i >= 0; --i)
            pending.push_back(node->children[i]);
        if (!isSourceFile(node) || !node->name || !written.insert(node->name).second)
            continue;
        // A file that cannot be read is left out, and not tried again for its later leaves.
        qelByteBuffer* content = origin.loadBytes(node->name);
        if (!content)
            continue;
        uint32_t nameLength = static_cast<uint32_t>(std::strlen(node->name));
        errno = 0;
        if (!writeBytes(bundle, node->name, nameLength) ||
            !writeBytes(bundle, content->getData(), content->getSize()))
            failure = errno ? errno : EIO;
        content->free();
        delete content;
    }
    if (std::fclose(bundle) != 0 && !failure)
        failure = errno;
    errno = failure;
    return !failure;
}
