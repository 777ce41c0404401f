/*
 * TempDir makes a unique directory with mkdtemp and removes it recursively at the end, ignoring
 * errors. readBytes copies a whole file. fixture lets RAVO_FIXTURES in the environment override
 * the path built in.
 */
#include "tempdir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

TempDir::TempDir()
{
    // mkdtemp replaces the XXXXXX in place, so the pattern must be a writable copy.
    std::string pattern = (std::filesystem::temp_directory_path() / "ravo-test-XXXXXX").string();
    // Without a directory there is no usable root, so construction fails.
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create a temporary directory");
    root = pattern;
}

TempDir::~TempDir()
{
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
}

std::string TempDir::write(const std::string& name, const std::string& bytes) const
{
    std::string file = path(name);
    std::ofstream(file, std::ios::binary) << bytes;
    return file;
}

std::string readBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::string fixture(const std::string& name)
{
    const char* dir = std::getenv("RAVO_FIXTURES");
    return std::string(dir ? dir : RAVO_FIXTURES) + "/" + name;
}
