#ifndef RAVO_TESTS_FORMATFILES_H
#define RAVO_TESTS_FORMATFILES_H

// Scratch files for the file-format tests.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// A fresh directory that is removed with everything in it at the end of the test.
class ScratchDir
{
public:
    ScratchDir()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "ravo-XXXXXX").string();
        if (mkdtemp(pattern.data()))
            path = pattern;
        EXPECT_FALSE(path.empty()) << "cannot create a scratch directory";
    }
    ~ScratchDir()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    std::string file(const std::string& name) const { return path + "/" + name; }

    // Writes the bytes to the named file and answers its path.
    std::string write(const std::string& name, const std::string& bytes) const
    {
        std::string target = file(name);
        std::ofstream(target, std::ios::binary) << bytes;
        return target;
    }

    std::string path;
};

inline std::string readBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The names in the directory, sorted.
inline std::vector<std::string> directoryListing(const std::string& directory)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(directory))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

inline std::string fixturePath(const std::string& name)
{
    return std::string(RAVO_FIXTURES) + "/formats/" + name;
}

// Parses the file, keeping the scanner's diagnostics off the test output.
template <class Parser> bool parseQuietly(Parser& parser, const std::string& path)
{
    testing::internal::CaptureStderr();
    bool result = parser.parse(path.c_str());
    testing::internal::GetCapturedStderr();
    return result;
}

// A fixture with the result and the message its parse gives.
struct MessageCase
{
    const char* fixture;
    bool result;
    const char* message;
};

// Parses a fixture of the given subdirectory and checks the case's result and message.
template <class Parser>
void expectParseOutcome(const std::string& subdirectory, const MessageCase& c)
{
    SCOPED_TRACE(c.fixture);
    Parser parser;
    EXPECT_EQ(parseQuietly(parser, fixturePath(subdirectory + c.fixture)), c.result);
    EXPECT_EQ(parser.getMessage(), c.message);
}

// Runs the test body in another working directory and goes back afterwards.
class WorkingDirectory
{
public:
    explicit WorkingDirectory(const std::string& directory)
        : previous(std::filesystem::current_path())
    {
        std::filesystem::current_path(directory);
    }
    ~WorkingDirectory() { std::filesystem::current_path(previous); }

private:
    std::filesystem::path previous;
};

#endif
