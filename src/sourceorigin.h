#ifndef RAVO_SOURCEORIGIN_H
#define RAVO_SOURCEORIGIN_H

#include <string>

class qelByteBuffer;
class qelTextBuffer;

// Where the source texts of one parsed translation unit come from: the files on disk, or a
// source bundle saved with a visualisation.
class qelSourceOrigin
{
public:
    // Texts from disk.
    qelSourceOrigin() = default;
    // Texts from the bundle at the path; null means disk.
    explicit qelSourceOrigin(const char* bundlePath);
    void setBundlePath(const char* bundlePath);

    // The file's text as a new buffer owned by the caller; null when it cannot be loaded
    // (also for a file without a name), and then failure, when given, says why in words
    // that follow "cannot open <file>: ".
    qelTextBuffer* loadSource(const char* fileName, std::string* failure = nullptr) const;
    // The file's bytes as they are stored, as a new buffer owned by the caller; null when
    // they cannot be read, with the reason as loadSource gives it.
    qelByteBuffer* loadBytes(const char* fileName, std::string* failure = nullptr) const;

    bool isFromBundle() const { return fromBundle; }
    const std::string& getBundlePath() const { return bundlePath; }

private:
    // The bytes from the bundle or the disk; notRegular tells whether the file read was
    // refused for being no regular file.
    qelByteBuffer* readBytes(const char* fileName, bool& notRegular) const;

    std::string bundlePath;
    bool fromBundle = false;
};

#endif
