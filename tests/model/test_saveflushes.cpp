#include "colorprofile.h"
#include "formatfiles.h"
#include "formats/contextpresetwriter.h"
#include "formats/profilewriter.h"
#include "formats/visualizationsave.h"
#include "pipeline/parsecontext.h"
#include "syntaxdata.h"
#include "testtrees.h"
#include "unittexts.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Set in the run of this test binary that strace watches.
const char* const tracedRun = "RAVO_TRACED_SAVES";

// What the run under strace saves: a visualisation of two units with their sources, again with
// one unit (which removes the other's companions), a preset and a colour profile.
void saveEverything()
{
    ScratchDir dir;
    const std::string header = dir.write("util.h", "int u;\n");
    Records units;
    for (const char* name : {"main.cpp", "other.cpp"}) {
        TestTrees trees(dir.write(name, "#include \"util.h\"\nint m;\n").c_str());
        xml_file_node_s* included = trees.include(trees.includeRoot, header.c_str(), 1, 2);
        trees.node(nullptr, XML_SIMPLE_DECLARATION, 2, 1, 2, 6);
        trees.node(nullptr, XML_SIMPLE_DECLARATION, 1, 1, 1, 6, {}, included);
        auto released = trees.release();
        units.emplace_back(new qelSyntaxData(released.first, released.second, qelSourceOrigin()));
    }
    const std::string list = dir.file("demo.vis");
    EXPECT_EQ(qelSaveVisualization(list, pointersTo(units), true), "");
    EXPECT_EQ(qelSaveVisualization(list, {units[1].get()}, true), "");
    EXPECT_EQ(qelContextPresetWriter::write(dir.file("demo.context").c_str(), qelParseContext()),
              "");
    EXPECT_EQ(qelColorProfileWriter::write(dir.file("demo.prf").c_str(), qelColorProfile()), "");
}

// The order of the calls that strace saw, checked as they come: every file that was written
// is flushed (fsync or fdatasync) before any rename, every folder that a file is renamed into
// is flushed afterwards, and a list is renamed into a folder only once the names of the
// files it names there are flushed.
class FlushOrder
{
public:
    void see(const std::string& line)
    {
        static const std::regex opened(
            R"call(openat\(AT_FDCWD, "([^"]*)", ([A-Z_|]+)(, 0[0-7]*)?\) += ([0-9]+))call");
        static const std::regex flushed(R"call((fsync|fdatasync)\(([0-9]+)\) += 0)call");
        static const std::regex renamed(
            R"call(rename(at2?)?\((AT_FDCWD, )?"([^"]*)", (AT_FDCWD, )?"([^"]*)"(, [A-Z_0-9]+)?\) += 0)call");
        std::smatch match;
        ++at;
        if (std::regex_search(line, match, opened))
            open(match[1], match[2], std::stoi(match[4]));
        else if (std::regex_search(line, match, flushed))
            flush(std::stoi(match[2]));
        else if (std::regex_search(line, match, renamed))
            rename(match[3], match[5]);
    }

    // What went wrong, one line each; the folders renamed into that were never flushed after.
    std::vector<std::string> faults() const
    {
        std::vector<std::string> all = seen;
        for (const std::string& folder : unflushedFolders)
            all.push_back("nothing renamed into " + folder + " was flushed after");
        return all;
    }

    std::set<std::string> renamedNames; // of the files renamed into place

private:
    // Whether the saves wrote the file: they name every file "demo" and something.
    static bool isSaved(const std::string& path)
    {
        return fs::path(path).filename().string().rfind("demo.", 0) == 0;
    }
    // The path without "." or ".." parts, or a '/' at its end.
    static std::string normal(const std::string& path)
    {
        const fs::path normal = fs::path(path).lexically_normal();
        return (normal.has_filename() ? normal : normal.parent_path()).string();
    }
    static std::string folderOf(const std::string& path)
    {
        return fs::path(path).parent_path().string();
    }
    static bool isPart(const std::string& path)
    {
        return path.size() > 5 && path.compare(path.size() - 5, 5, ".part") == 0;
    }

    void open(const std::string& path, const std::string& flags, int descriptor)
    {
        const std::string file = normal(path);
        opened[descriptor] = file;
        if (!isSaved(file) || flags.find("O_DIRECTORY") != std::string::npos)
            return;
        if (flags.find("O_WRONLY") != std::string::npos ||
            flags.find("O_RDWR") != std::string::npos)
            written.insert(file);
        if (flags.find("O_CREAT") != std::string::npos && !isPart(file))
            named[folderOf(file)] = at;
    }

    void flush(int descriptor)
    {
        const std::string& file = opened[descriptor];
        written.erase(file);
        lastFlushed[file] = at;
        unflushedFolders.erase(file);
    }

    void rename(const std::string& fromPath, const std::string& toPath)
    {
        const std::string from = normal(fromPath), to = normal(toPath);
        if (!isSaved(to))
            return;
        for (const std::string& file : written)
            seen.push_back(file + " was not flushed before " + from + " was renamed");
        written.clear();
        const std::string folder = folderOf(to);
        const bool isList = fs::path(to).extension() == ".vis";
        if (isList && named.count(folder) && lastFlushed[folder] < named[folder])
            seen.push_back(to + " was renamed before the names in its folder were flushed");
        if (!isPart(from))
            named[folder] = at;
        unflushedFolders.insert(folder);
        renamedNames.insert(fs::path(to).filename().string());
    }

    long at = 0; // the calls seen
    std::map<int, std::string> opened;
    std::set<std::string> written;           // and not flushed since
    std::map<std::string, long> named;       // folder: when a name was last made there
    std::map<std::string, long> lastFlushed; // file or folder: when
    std::set<std::string> unflushedFolders;  // renamed into since they were last flushed
    std::vector<std::string> seen;
};

// Every file that a save puts in place by a rename (the staged companions and the list, the
// record of the companions it replaces, a preset, a profile) is on the disk before the
// rename, and the folder that it goes into is flushed after it: a crash of the system leaves
// the old file or the new one whole, never a new name with nothing behind it. strace shows
// the calls that this test binary makes when it runs the saves again under it.
TEST(SaveFlushes, EveryFileIsOnTheDiskBeforeItsRenameAndItsFolderAfter)
{
    if (std::getenv(tracedRun)) {
        saveEverything();
        return;
    }
    ScratchDir dir;
    const ::testing::TestInfo& test = *::testing::UnitTest::GetInstance()->current_test_info();
    const std::string trace = dir.file("trace");
    // The leak checker of a sanitizer build cannot work under strace.
    const std::string command =
        std::string(tracedRun) +
        "=1 ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0 strace -f -qq -s 4096 -o '" +
        trace + "' -e trace=openat,fsync,fdatasync,rename,renameat,renameat2 '" +
        fs::read_symlink("/proc/self/exe").string() + "' --gtest_filter=" + test.test_suite_name() +
        "." + test.name() + " >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0)
        << "the saves failed, or strace is missing (tools/install-deps installs it)";

    FlushOrder order;
    std::ifstream calls(trace);
    for (std::string line; std::getline(calls, line);)
        order.see(line);
    EXPECT_EQ(order.faults(), std::vector<std::string>{});
    for (const char* name : {"demo.vis", "demo.vis.0.xml", "demo.vis.1.source", "demo.context",
                             "demo.prf", "demo.vis.replaced"})
        EXPECT_EQ(order.renamedNames.count(name), 1u) << name << " was not renamed into place";
}

} // namespace
