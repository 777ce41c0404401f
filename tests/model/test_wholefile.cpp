#include "categories.h"
#include "childrun.h"
#include "colorprofile.h"
#include "formatfiles.h"
#include "formats/contextpresetwriter.h"
#include "formats/profilewriter.h"
#include "formats/viswriter.h"
#include "wholefile.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The file that replaces another is written beside it: new, empty, never one that exists.
TEST(WholeFile, FileBesideIsNewAndEmpty)
{
    ScratchDir dir;
    const std::string target = dir.write("list.vis.0.source", "old");
    const mode_t mask = umask(022);
    const std::string first = createFileBeside(target);
    umask(mask);
    const std::string second = createFileBeside(target);
    ASSERT_FALSE(first.empty());
    EXPECT_NE(first, second);
    EXPECT_EQ(first.rfind(target, 0), 0u) << first; // in the same directory, for a rename
    EXPECT_TRUE(fs::exists(first));
    EXPECT_EQ(readBytes(first), "");
    EXPECT_EQ(readBytes(target), "old");
    // Permissions as any new file gets them under the umask, not private ones.
    const auto permissions = fs::status(first).permissions();
    EXPECT_NE(permissions & fs::perms::others_read, fs::perms::none);

    EXPECT_EQ(createFileBeside(dir.file("no/such/dir/file")), "");
}

// Writes the bytes to the file named; false when that fails.
std::function<bool(const std::string&)> writing(const std::string& bytes)
{
    return [bytes](const std::string& temporary) {
        std::FILE* file = std::fopen(temporary.c_str(), "wb");
        if (!file)
            return false;
        std::fputs(bytes.c_str(), file);
        return std::fclose(file) == 0;
    };
}

TEST(WholeFile, ReplacesTheFileOnlyWhenTheNewOneIsWhole)
{
    ScratchDir dir;
    const std::string path = dir.write("kept.prf", "old");
    EXPECT_EQ(replaceFileWhole(path, writing("new")), "");
    EXPECT_EQ(readBytes(path), "new");
    EXPECT_EQ(directoryListing(dir.path), std::vector<std::string>{"kept.prf"});

    // A write that fails leaves the old bytes, even after it wrote some of the new ones.
    const auto halfWritten = [](const std::string& temporary) {
        writing("ne")(temporary);
        return false;
    };
    EXPECT_EQ(replaceFileWhole(path, halfWritten), "cannot write \"" + path + "\"");
    EXPECT_EQ(readBytes(path), "new");
    // A directory cannot be replaced by a file.
    fs::create_directory(dir.file("taken"));
    const std::string failure = replaceFileWhole(dir.file("taken"), writing("x"));
    EXPECT_EQ(failure.rfind("cannot replace \"" + dir.file("taken") + "\": ", 0), 0u) << failure;
    EXPECT_TRUE(fs::is_directory(dir.file("taken")));
    // Nothing is left beside the files.
    EXPECT_EQ(directoryListing(dir.path), (std::vector<std::string>{"kept.prf", "taken"}));

    const std::string nowhere = dir.file("no/such/dir/file");
    EXPECT_EQ(replaceFileWhole(nowhere, writing("x")).rfind("cannot create a file beside", 0), 0u);
}

// Writing through a link changes the file that it names, as writing in place does, and the
// file keeps who may read it.
TEST(WholeFile, KeepsLinksAndPermissions)
{
    ScratchDir dir;
    fs::create_directory(dir.file("real"));
    const std::string target = dir.write("real/private.context", "old");
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write);
    const std::string link = dir.file("link.context");
    fs::create_symlink("real/private.context", link);

    EXPECT_EQ(replaceFileWhole(link, writing("new")), "");
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(readBytes(target), "new");
    EXPECT_EQ(fs::status(target).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(directoryListing(dir.file("real")), std::vector<std::string>{"private.context"});
}

// How a write ends when its file may not grow past a limit.
enum class Stop
{
    killed, // by the signal that the limit sends, in the middle of the write
    failed  // the signal ignored: the write fails and says so
};

// Runs the write in a child process whose files cannot grow past the limit; answers whether
// it ended as the stop says.
bool stoppedMidWrite(const std::function<bool()>& write, rlim_t limit, Stop stop)
{
    const int status = statusOfChild([&] {
        const rlimit noCore{0, 0};
        setrlimit(RLIMIT_CORE, &noCore);
        if (stop == Stop::failed)
            signal(SIGXFSZ, SIG_IGN);
        const rlimit small{limit, limit};
        setrlimit(RLIMIT_FSIZE, &small);
        _exit(write() ? 1 : 0);
    });
    if (stop == Stop::killed)
        return WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A preset, a colour profile or a visualisation list whose write is stopped half way, by a
// kill or a full disk, keeps the file it was to replace.
TEST(WholeFile, AWriteStoppedHalfWayKeepsTheOldFile)
{
    initCategories();
    qelParseContext context;
    context.additional = std::string(10000, 'a');
    const struct
    {
        const char* name;
        std::function<bool(const char* path)> write;
        rlim_t limit; // below the size of what is written
    } writers[] = {
        {"context preset",
         [&context](const char* path) { return qelContextPresetWriter::write(path, context); },
         4096},
        {"colour profile",
         [](const char* path) { return qelColorProfileWriter::write(path, qelColorProfile()); },
         512},
        {"visualisation list",
         [](const char* path) { return qelVisFileWriter::write(path, 200, true); }, 512},
    };
    for (const auto& writer : writers) {
        for (Stop stop : {Stop::killed, Stop::failed}) {
            SCOPED_TRACE(std::string(writer.name) +
                         (stop == Stop::killed ? ", killed" : ", failed"));
            ScratchDir dir;
            const std::string path = dir.write("saved", "the old file\n");
            EXPECT_TRUE(
                stoppedMidWrite([&] { return writer.write(path.c_str()); }, writer.limit, stop));
            EXPECT_EQ(readBytes(path), "the old file\n");
            // A failed write clears its part; a killed one cannot.
            if (stop == Stop::failed) {
                EXPECT_EQ(directoryListing(dir.path), std::vector<std::string>{"saved"});
            }
        }
    }
}

} // namespace
