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
    // (also for a file without a name).
    qelTextBuffer* loadSource(const char* fileName) const;
    // The file's bytes as they are stored, as a new buffer owned by the caller; null when
    // they cannot be read.
    qelByteBuffer* loadBytes(const char* fileName) const;

    bool isFromBundle() const { return fromBundle; }
    const std::string& getBundlePath() const { return bundlePath; }

private:
    std::string bundlePath;
    bool fromBundle = false;
};

#endif
