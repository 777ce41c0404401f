#ifndef RAVO_SOURCEORIGIN_H
#define RAVO_SOURCEORIGIN_H

#include <memory>
#include <string>

class qelByteBuffer;
class qelKeptFile;
class qelTextBuffer;

// Where the source texts of one parsed translation unit come from: the files on disk, or a
// source bundle saved with a visualisation. A bundle is opened when the origin is made and
// kept open by it and its copies: its texts stay those of the bundle that was there then,
// whatever another program saves under its name later.
class qelSourceOrigin
{
public:
    // Texts from disk.
    qelSourceOrigin() = default;
    // Texts from the bundle at the path, opened now; null means disk.
    explicit qelSourceOrigin(const char* bundlePath);
    void setBundlePath(const char* bundlePath);

    // The file's text as a new buffer owned by the caller; null when it cannot be loaded
    // (also for a file without a name), and then failure, when given, says why in words
    // that follow "cannot open <file>: ".
    qelTextBuffer* loadSource(const char* fileName, std::string* failure = nullptr) const;
    // The file's bytes as they are stored, as a new buffer owned by the caller; null when
    // they cannot be read, with the reason as loadSource gives it.
    qelByteBuffer* loadBytes(const char* fileName, std::string* failure = nullptr) const;

    bool isFromBundle() const { return bundle != nullptr; }
    // The path the bundle was opened at; "" for disk.
    const std::string& getBundlePath() const;

private:
    // The bytes from the bundle or the disk; notRegular tells whether the file on disk was
    // refused for being no regular file.
    qelByteBuffer* readBytes(const char* fileName, bool& notRegular) const;
    // Why the file's bytes could not be read: first a bundle that could not be opened, with
    // the system's reason; then the file itself, with the reason that reading it gave.
    std::string whyNotLoaded(const char* fileName, bool notRegular, int reason) const;

    std::shared_ptr<const qelKeptFile> bundle;
};

#endif
