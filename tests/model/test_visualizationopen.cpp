#include "formats/visualizationopen.h"

#include "childrun.h"
#include "formatfiles.h"
#include "otheruser.h"
#include "formats/visualizationsave.h"
#include "syntaxdata.h"
#include "testtrees.h"
#include "trees/xmlrep.h"
#include "unittexts.h"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// What the window does with a list, without the window: opens it, reads every structure file
// it names as the read thread does, and loads the texts of their sources as the columns do.
struct OpenedList
{
    explicit OpenedList(const std::string& list)
    {
        std::vector<qelStructureSource> structures;
        failure = qelOpenVisualizationList(list, structures);
        for (const qelStructureSource& structure : structures) {
            records.emplace_back(qelStructureReader().read(nullptr, structure));
            if (!records.back())
                failure = "cannot read " + structure.path;
        }
    }
    // The trees and the texts, loaded now; or why the open failed.
    std::string seen() const { return failure.empty() ? describeUnits(records) : failure; }

    Records records;
    std::string failure;
};

// The descriptors this process has open.
size_t openDescriptors()
{
    return static_cast<size_t>(
        std::distance(fs::directory_iterator("/proc/self/fd"), fs::directory_iterator()));
}

// Two visualisations that differ in every file: set A of main.cpp, which includes util.h, and
// other.cpp; set B of second.cpp alone. Both are saved with their sources.
class OpenVisualization : public ::testing::Test
{
protected:
    OpenVisualization()
    {
        fs::create_directory(dir.file("src"));
        fs::create_directory(dir.file("saved"));
        list = dir.file("saved/demo.vis");
        const std::string util = dir.write("src/util.h", "int u;\n");
        setA.emplace_back(
            unit(dir.write("src/main.cpp", "#include \"util.h\"\nint m;\n"), 2, util));
        setA.emplace_back(unit(dir.write("src/other.cpp", "int o;\n"), 1));
        setB.emplace_back(unit(dir.write("src/second.cpp", "int b;\nint c;\nint d;\n"), 3));
        a = describeUnits(setA);
        b = describeUnits(setB);
    }

    // A unit with a declaration on each of the main file's first lines, and one in the header.
    static qelSyntaxData* unit(const std::string& mainFile, int lines,
                               const std::string& header = "")
    {
        TestTrees trees(mainFile.c_str());
        for (int line = 1; line <= lines; ++line)
            trees.node(nullptr, XML_SIMPLE_DECLARATION, line, 1, line, 6);
        if (!header.empty()) {
            xml_file_node_s* file = trees.include(trees.includeRoot, header.c_str(), 1, 2);
            trees.node(nullptr, XML_SIMPLE_DECLARATION, 1, 1, 1, 6, {}, file);
        }
        auto released = trees.release();
        return new qelSyntaxData(released.first, released.second, qelSourceOrigin());
    }

    std::string save(const Records& set) const
    {
        return qelSaveVisualization(list, pointersTo(set), true);
    }

    ScratchDir dir;
    std::string list;
    Records setA, setB;
    std::string a, b; // the sets as describeUnits shows them
};

// Another program's saves after the open, before the structures are read and before the
// texts are loaded, change nothing of what the open reads; the next open reads the new set.
TEST_F(OpenVisualization, ReadsTheSetItOpenedWhateverIsSavedLater)
{
    ASSERT_EQ(save(setA), "");
    std::vector<qelStructureSource> structures;
    ASSERT_EQ(qelOpenVisualizationList(list, structures), "");
    ASSERT_EQ(structures.size(), 2u);
    EXPECT_EQ(structures[1].path, list + ".1.xml");
    EXPECT_EQ(structures[1].origin.getBundlePath(), list + ".1.source");
    ASSERT_EQ(save(setB), "");
    Records records;
    for (const qelStructureSource& structure : structures)
        records.emplace_back(qelStructureReader().read(nullptr, structure));
    ASSERT_EQ(save(setA), "");
    ASSERT_EQ(save(setB), "");
    EXPECT_EQ(describeUnits(records), a);
    EXPECT_EQ(OpenedList(list).seen(), b);
}

// An opened set keeps one descriptor for each bundle while its units live, shared by the
// copies of their origins, and none once they are gone; a save over its own bundles lets go
// of the ones it replaced.
TEST_F(OpenVisualization, KeepsOneDescriptorPerBundleWhileItsUnitsLive)
{
    ASSERT_EQ(save(setA), "");
    const size_t before = openDescriptors();
    {
        OpenedList opened(list);
        ASSERT_EQ(opened.seen(), a);
        EXPECT_EQ(openDescriptors(), before + 2);
        qelSourceOrigin copy = opened.records[0]->getSourceOrigin();
        EXPECT_EQ(openDescriptors(), before + 2);
        for (int i = 0; i < 3; ++i)
            ASSERT_EQ(save(opened.records), "");
        // The copy still reads the bundle replaced first, the units their newest ones.
        EXPECT_EQ(openDescriptors(), before + 3);
        EXPECT_EQ(opened.seen(), a);
    }
    EXPECT_EQ(openDescriptors(), before);
}

// Two programs at once, round after round: one saves set A and set B by turns over the list,
// the other opens the list again and again, and loads every text once the structures are
// read and again a while later, as a header opened later does. Every open reads all of one
// set: no structure of one save with the texts of another.
TEST_F(OpenVisualization, TwoProgramsAtOnceNeverOpenAMixOfTwoSaves)
{
    const int times = 20;
    // A pause between saves lets the other program take the lock, which a save in a loop
    // would take again at once.
    const std::function<int()> saving = [this] {
        for (int i = 0; i < times; ++i) {
            if (!save(i % 2 ? setA : setB).empty())
                return 1;
            usleep(1000);
        }
        return 0;
    };
    const std::function<int()> opening = [this] {
        for (int i = 0; i < times; ++i) {
            const OpenedList opened(list);
            const std::string first = opened.seen();
            if (first != a && first != b)
                return 2;
            usleep(3000);
            if (opened.seen() != first)
                return 3;
        }
        return 0;
    };
    for (int round = 0; round < 10; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        ASSERT_EQ(save(setA), "");
        const std::vector<int> statuses = statusesOfChildrenAtOnce({saving, opening});
        for (int status : statuses)
            ASSERT_TRUE(WIFEXITED(status)) << status;
        ASSERT_EQ(WEXITSTATUS(statuses[0]), 0) << "a save failed";
        ASSERT_EQ(WEXITSTATUS(statuses[1]), 0)
            << (WEXITSTATUS(statuses[1]) == 2 ? "an open read a mixed set"
                                              : "texts changed after the open");
    }
}

// What the children of a test count, in memory that they share with it.
class SharedCounts
{
public:
    SharedCounts()
        : shared(static_cast<Counts*>(mmap(nullptr, sizeof(Counts), PROT_READ | PROT_WRITE,
                                           MAP_SHARED | MAP_ANONYMOUS, -1, 0)))
    {
        if (shared == MAP_FAILED)
            shared = nullptr;
        EXPECT_NE(shared, nullptr);
    }
    ~SharedCounts()
    {
        if (shared)
            munmap(shared, sizeof(Counts));
    }
    SharedCounts(const SharedCounts&) = delete;
    SharedCounts& operator=(const SharedCounts&) = delete;

    struct Counts
    {
        std::atomic<int> opens, mixed, failed, savesFailed;
        char firstProblem[512]; // what the first open that failed or mixed saw
    };
    Counts& operator*() const { return *shared; }
    Counts* operator->() const { return shared; }

    // Keeps what the open saw, when it is the first problem.
    void problem(std::atomic<int>& count, const std::string& seen) const
    {
        if (count++ == 0 && shared->mixed + shared->failed == 1)
            std::snprintf(shared->firstProblem, sizeof shared->firstProblem, "%s", seen.c_str());
    }

private:
    Counts* shared;
};

// Two users of one group at once, round after round, each with the descriptor limit of a
// desktop session: one saves set A and set B by turns, the other opens the list again and
// again. In a folder that both may write, the opener locks the lock file that the saver made
// (the saver's, which it may only read); in one that it may only read, it can make no lock
// file and reads without one. Either way no open fails and none reads a mix of two saves.
TEST_F(OpenVisualization, TwoUsersAtOnceNeverOpenAMixOrFail)
{
    if (!canBecomeOtherUsers())
        GTEST_SKIP() << "only root can act as other users";
    giveTo(dir.path, 0, 0755);
    const struct
    {
        const char* name;
        uid_t owner;
        mode_t mode;
    } folders[] = {
        {"a folder both may write", 0, 0775},
        {"a folder the opener may only read", firstUser, 0755},
    };
    const int times = 40, rounds = 10;
    for (const auto& folder : folders) {
        SCOPED_TRACE(folder.name);
        giveTo(dir.file("saved"), folder.owner, folder.mode);
        ASSERT_EQ(answerAsUser(firstUser, [this] { return save(setA); }), "");
        SharedCounts counts;
        ASSERT_NE(&*counts, nullptr);
        const std::function<int()> saving = [this, &counts] {
            if (!becomeUser(firstUser))
                return 1;
            for (int i = 0; i < times; ++i) {
                if (!save(i % 2 ? setA : setB).empty())
                    ++counts->savesFailed;
                usleep(1000);
            }
            return 0;
        };
        const std::function<int()> opening = [this, &counts] {
            if (!becomeUser(secondUser))
                return 1;
            for (int i = 0; i < times; ++i) {
                const std::string seen = OpenedList(list).seen();
                ++counts->opens;
                if (seen != a && seen != b)
                    counts.problem(seen.find("cannot") == std::string::npos &&
                                           seen.find("being saved") == std::string::npos
                                       ? counts->mixed
                                       : counts->failed,
                                   seen);
            }
            return 0;
        };
        for (int round = 0; round < rounds; ++round)
            for (int status : statusesOfChildrenAtOnce({saving, opening}))
                ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        EXPECT_EQ(counts->opens, times * rounds);
        EXPECT_EQ(counts->mixed, 0) << counts->firstProblem;
        EXPECT_EQ(counts->failed, 0) << counts->firstProblem;
        EXPECT_EQ(counts->savesFailed, 0);
    }
}

// An open that cannot take the lock (the lock file is another user's, who alone may read it)
// changes nothing on disk, whatever an earlier save left: a stage not yet committed stays,
// and the list opens as the earlier set; a committed set is not moved in either, and the
// open fails saying why, once it has waited for a save that could be moving it.
TEST_F(OpenVisualization, AnOpenThatCannotTakeTheLockChangesNothing)
{
    if (!canBecomeOtherUsers())
        GTEST_SKIP() << "only root can act as other users";
    giveTo(dir.path, 0, 0755);
    giveTo(dir.file("saved"), secondUser, 0755);
    const std::string lockFile = list + ".lock";
    const struct
    {
        const char* name;
        bool committed; // whether the save was killed after its commit, else before
        std::string seen;
    } cases[] = {
        {"a save killed before its commit", false, ""},
        {"a save killed after its commit", true,
         "cannot finish an earlier save: cannot open \"" + lockFile + "\": Permission denied"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(lockFile);
        ASSERT_EQ(answerAsUser(secondUser,
                               [this, &c] {
                                   if (!save(setA).empty())
                                       return "the earlier save failed";
                                   // Killed after its first staged file, or its first move.
                                   const std::string stagedList = list + ".saving/demo.vis";
                                   int steps = 0;
                                   qelSaveVisualization(list, pointersTo(setB), true, [&] {
                                       const bool counts = !c.committed || fs::exists(stagedList);
                                       if (counts && ++steps == 2)
                                           _exit(0);
                                   });
                                   return "not killed";
                               }),
                  "");
        dir.write("saved/demo.vis.lock", "");
        giveTo(lockFile, firstUser, 0600);
        const auto disk = [this] {
            std::string files;
            for (const auto& entry : fs::recursive_directory_iterator(dir.file("saved")))
                files += entry.path().string() + ": " +
                         (entry.is_directory() ? "" : readBytes(entry.path().string())) + "\n";
            return files;
        };
        const std::string before = disk();
        ASSERT_NE(before.find(".saving/"), std::string::npos) << before;

        EXPECT_EQ(answerAsUser(secondUser, [this] { return OpenedList(list).seen(); }),
                  c.seen.empty() ? a : c.seen);
        EXPECT_EQ(disk(), before);
    }
}

// Why the list cannot be opened; the scanner's complaints stay off the test's output.
std::string openFailure(const std::string& list)
{
    std::vector<qelStructureSource> structures;
    testing::internal::CaptureStderr();
    const std::string failure = qelOpenVisualizationList(list, structures);
    testing::internal::GetCapturedStderr();
    return failure;
}

// A list that cannot be opened says the system's reason after the scanner's message.
TEST(VisualizationList, OneThatCannotBeOpenedSaysWhy)
{
    if (!canBecomeOtherUsers())
        GTEST_SKIP() << "another user is needed";
    ScratchDir dir;
    fs::permissions(dir.path, fs::perms::others_read | fs::perms::others_exec,
                    fs::perm_options::add);
    const std::string unreadable = dir.write("private.vis", "tuple { \"a.xml\", \"\" }\n");
    fs::permissions(unreadable, fs::perms::owner_read | fs::perms::owner_write);
    fs::create_symlink("b.vis", dir.file("a.vis"));
    fs::create_symlink("a.vis", dir.file("b.vis"));
    const std::string prefix = "line 1, column 1: scanner initialization failed: ";
    EXPECT_EQ(openFailure(dir.file("missing.vis")), prefix + std::strerror(ENOENT));
    EXPECT_EQ(openFailure(dir.file("a.vis")), prefix + std::strerror(ELOOP));
    EXPECT_EQ(answerAsUser(secondUser, [&] { return openFailure(unreadable); }),
              prefix + std::strerror(EACCES));
}

// The format passes over whatever is no entry, so that any file reads as a list: one without
// any entry says so instead of opening as nothing.
TEST(VisualizationList, OneWithoutAnyEntrySaysSo)
{
    ScratchDir dir;
    const std::string entry = "tuple { \"a.xml\", \"\" }\n";
    std::string utf16 = "\xFF\xFE";
    for (char c : entry)
        utf16 += std::string{c, '\0'};
    const struct
    {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"plain text", "These are notes, no list.\n"},
        {"gzip bytes", std::string("\x1f\x8b\x08\x00\x00\x00\x00\x00\x00\x03", 10)},
        {"a list in UTF-16", utf16},
        {"a list saved without parsed files", "// visualization file\n\n"},
        {"an empty file", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(openFailure(dir.write("list.vis", c.bytes)), "it holds no visualisation entry");
    }
    EXPECT_EQ(openFailure(dir.write("list.vis", "notes\n" + entry)), "");
}

} // namespace
