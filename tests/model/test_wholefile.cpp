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
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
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

    // A write that fails leaves the old bytes, even after it wrote some of the new ones, and
    // says why it failed.
    const auto halfWritten = [](const std::string& temporary) {
        writing("ne")(temporary);
        errno = ENOSPC;
        return false;
    };
    EXPECT_EQ(replaceFileWhole(path, halfWritten), "No space left on device");
    EXPECT_EQ(readBytes(path), "new");
    // A write that fails without a reason is no success, whatever errno held before.
    errno = 0;
    EXPECT_EQ(replaceFileWhole(path, [](const std::string&) { return false; }),
              "Input/output error");
    EXPECT_EQ(readBytes(path), "new");
    // A directory cannot be replaced by a file.
    fs::create_directory(dir.file("taken"));
    EXPECT_EQ(replaceFileWhole(dir.file("taken"), writing("x")), "Is a directory");
    EXPECT_TRUE(fs::is_directory(dir.file("taken")));
    // Nothing is left beside the files.
    EXPECT_EQ(directoryListing(dir.path), (std::vector<std::string>{"kept.prf", "taken"}));

    const std::string nowhere = dir.file("no/such/dir/file");
    EXPECT_EQ(replaceFileWhole(nowhere, writing("x")), "No such file or directory");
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
// it ended as the stop says: a failed write says why, as the system gave it.
bool stoppedMidWrite(const std::function<std::string()>& write, rlim_t limit, Stop stop)
{
    const int status = statusOfChild([&] {
        const rlimit noCore{0, 0};
        setrlimit(RLIMIT_CORE, &noCore);
        if (stop == Stop::failed)
            signal(SIGXFSZ, SIG_IGN);
        const rlimit small{limit, limit};
        setrlimit(RLIMIT_FSIZE, &small);
        _exit(write() == std::strerror(EFBIG) ? 0 : 1);
    });
    if (stop == Stop::killed)
        return WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A preset, a colour profile or a visualisation list whose write is stopped half way, by a
// kill or a full disk, keeps the file it was to replace. The part that a killed write left
// is removed by the next write of the file.
TEST(WholeFile, AWriteStoppedHalfWayKeepsTheOldFile)
{
    initCategories();
    qelParseContext context;
    context.additional = std::string(10000, 'a');
    const struct
    {
        const char* name;
        std::function<std::string(const char* path)> write;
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
            // A failed write clears its part; a killed one cannot, and the next write does.
            if (stop == Stop::killed) {
                EXPECT_EQ(directoryListing(dir.path).size(), 2u);
                EXPECT_EQ(writer.write(path.c_str()), "");
            }
            EXPECT_EQ(directoryListing(dir.path), std::vector<std::string>{"saved"});
        }
    }
}

// A killed write leaves its part beside the file. The next write of that file removes the
// parts that ended processes left, and no others: a running process may still be writing its
// part, to rename it into place.
TEST(WholeFile, TheNextWriteRemovesThePartsThatEndedProcessesLeft)
{
    ScratchDir dir;
    const std::string path = dir.write("keep.context", "old");
    const std::string ended = std::to_string(endedProcessId());
    const std::string running = std::to_string(getpid());
    const std::vector<std::string> removed = {"keep.context." + ended + "-0.part",
                                              "keep.context." + ended + "-17.part"};
    std::vector<std::string> kept = {
        "keep.context." + running + "-0.part", // this process may be writing it
        "keep.context.1-0.part",               // so may the first process
        "other.context." + ended + "-0.part",  // the part of another file
        "keep.context.part",
        "keep.context." + ended + "-0.part.txt",
        "keep.context.x-0.part",
        "keep.context.99999999999-0.part", // no process can have that id
    };
    for (const std::string& name : removed)
        dir.write(name, "part");
    for (const std::string& name : kept)
        dir.write(name, "part");

    EXPECT_EQ(replaceFileWhole(path, writing("new")), "");
    EXPECT_EQ(readBytes(path), "new");
    kept.push_back("keep.context");
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(directoryListing(dir.path), kept);
}

// Two programs that save one preset at once, again and again, never take away each other's
// part: every write of each puts a whole preset in place.
TEST(WholeFile, TwoProgramsWritingOneFileAtOnceLeaveEachOthersPartsAlone)
{
    ScratchDir dir;
    const std::string path = dir.write("shared.context", "old");
    const auto saving = [&path](const std::string& define) {
        return [&path, define] {
            qelParseContext context;
            context.defines = {define};
            int failures = 0;
            for (int i = 0; i < 300; ++i)
                if (!qelContextPresetWriter::write(path.c_str(), context).empty())
                    ++failures;
            return std::min(failures, 255);
        };
    };
    for (int status : statusesOfChildrenAtOnce({saving("FIRST"), saving("SECOND")})) {
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0);
    }
    EXPECT_EQ(directoryListing(dir.path), std::vector<std::string>{"shared.context"});
}

} // namespace
