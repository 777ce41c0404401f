#ifndef RAVO_TESTS_MODEL_TEMPDIR_H
#define RAVO_TESTS_MODEL_TEMPDIR_H

#include <string>

// A fresh directory under the system's temporary directory, removed with its contents at
// the end.
class TempDir
{
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    std::string path(const std::string& name) const { return root + "/" + name; }
    // Writes bytes to a file in the directory and answers its path.
    std::string write(const std::string& name, const std::string& bytes) const;

private:
    std::string root;
};

// The whole file as bytes; "" when it cannot be read.
std::string readBytes(const std::string& path);
// The path of a file under the test fixtures directory.
std::string fixture(const std::string& name);

#endif
