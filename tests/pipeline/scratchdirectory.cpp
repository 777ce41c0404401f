/*
 * Gives each test a fresh directory made by mkdtemp and makes it the current directory. The
 * destructor restores the former directory and deletes the scratch tree. The free functions read,
 * write and test files by path.
 */
#include "scratchdirectory.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

ScratchDirectory::ScratchDirectory() : previous(std::filesystem::current_path().string())
{
    std::string pattern =
        (std::filesystem::temp_directory_path() / "ravo-pipeline-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in the pattern in place and creates the directory, so the
    // pattern then holds its path.
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("mkdtemp failed");
    directory = pattern;
    std::filesystem::current_path(directory);
}

ScratchDirectory::~ScratchDirectory()
{
    // The former directory is restored before removal, and removal errors are ignored so that the
    // destructor does not throw.
    std::filesystem::current_path(previous);
    std::error_code ignored;
    std::filesystem::remove_all(directory, ignored);
}

std::string ScratchDirectory::writeScript(const std::string& name, const std::string& body) const
{
    const std::string path = file(name);
    // The script gets a /bin/sh line and mode 0755 so that it can be run directly.
    writeWholeFile(path, "#!/bin/sh\n" + body);
    chmod(path.c_str(), 0755);
    return path;
}

bool fileExists(const std::string& path)
{
    return access(path.c_str(), F_OK) == 0;
}

std::string readWholeFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream contents;
    contents << in.rdbuf();
    return contents.str();
}

void writeWholeFile(const std::string& path, const std::string& contents)
{
    // Truncation makes the file hold exactly the contents, whatever it held before.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << contents;
}
