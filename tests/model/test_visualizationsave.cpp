#include "childrun.h"
#include "fileutil.h"
#include "formatfiles.h"
#include "otheruser.h"
#include "formats/structurereader.h"
#include "formats/visparser.h"
#include "formats/visualizationopen.h"
#include "formats/visualizationsave.h"
#include "syntaxdata.h"
#include "testtrees.h"
#include "treebuilder.h"
#include "unittexts.h"
#include "wholefile.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The visualisation that opening the list finds, as one text: the list's bytes, then the
// name and bytes of every file that it names.
std::string setOf(const std::string& list)
{
    qelVisFileParser parser;
    if (!parseQuietly(parser, list))
        return "no visualization: " + parser.getMessage();
    std::string text = readBytes(list);
    std::vector<std::string> files = parser.getStructureFiles();
    for (const std::string& bundle : parser.getSourceBundles())
        files.push_back(bundle);
    for (const std::string& file : files) {
        if (!file.empty())
            text += "\n" + baseName(file.c_str()) + ": " +
                    (fs::exists(file) ? readBytes(file) : "<missing>");
    }
    return text;
}

// Two translation units as the front end gives them: main.cpp, which includes util.h, and
// other.cpp, each with syntax in every file, in a source directory of their own.
class SaveVisualization : public ::testing::Test
{
protected:
    SaveVisualization()
    {
        fs::create_directory(dir.file("src"));
        fs::create_directory(dir.file("saved"));
        mainFile = dir.write("src/main.cpp", "#include \"util.h\"\nint m;\n");
        util = dir.write("src/util.h", "int u;\r\n");
        other = dir.write("src/other.cpp", "int o;\n\tint p;\n");
        list = dir.file("saved/demo.vis");

        TestTrees first(mainFile.c_str());
        xml_file_node_s* header = first.include(first.includeRoot, util.c_str(), 1, 2);
        first.node(nullptr, XML_SIMPLE_DECLARATION, 2, 1, 2, 6);
        first.node(nullptr, XML_SIMPLE_DECLARATION, 1, 1, 1, 6, {{"type", "int"}}, header);
        TestTrees second(other.c_str());
        second.node(nullptr, XML_SIMPLE_DECLARATION, 1, 1, 1, 6);
        for (TestTrees* trees : {&first, &second}) {
            auto released = trees->release();
            original.emplace_back(
                new qelSyntaxData(released.first, released.second, qelSourceOrigin()));
        }
    }

    // What the open command reads from the list, each record with its bundle or the disk.
    Records reopen() const
    {
        std::vector<qelStructureSource> structures;
        EXPECT_EQ(qelOpenVisualizationList(list, structures), "");
        Records records;
        for (const qelStructureSource& structure : structures) {
            records.emplace_back(qelStructureReader().read(nullptr, structure));
            EXPECT_NE(records.back(), nullptr) << structure.path;
        }
        return records;
    }

    void moveSourcesAway() { fs::rename(dir.file("src"), dir.file("moved")); }

    std::vector<qelSyntaxData*> unitsOf(const std::vector<int>& indices) const
    {
        std::vector<qelSyntaxData*> units;
        for (int i : indices)
            units.push_back(original[static_cast<size_t>(i)].get());
        return units;
    }

    // Saves the units as the earlier visualisation, alone in its directory.
    void saveEarlier(const std::vector<qelSyntaxData*>& units, bool sources) const
    {
        fs::remove_all(dir.file("saved"));
        fs::create_directory(dir.file("saved"));
        ASSERT_EQ(qelSaveVisualization(list, units, sources), "");
    }

    // The set that a save of the units writes, as setOf gives it; the names of its files are
    // added to the names.
    std::string setOfASave(const std::vector<qelSyntaxData*>& units, bool sources,
                           std::vector<std::string>& names) const
    {
        const std::string reference = dir.file("reference/demo.vis");
        fs::create_directory(dir.file("reference"));
        EXPECT_EQ(qelSaveVisualization(reference, units, sources), "");
        const std::string set = setOf(reference);
        for (const std::string& name : directoryListing(dir.file("reference")))
            names.push_back(name);
        fs::remove_all(dir.file("reference"));
        return set;
    }

    // Whether every file beside the list has one of the names.
    bool onlyNamed(const std::vector<std::string>& names) const
    {
        for (const std::string& name : directoryListing(dir.file("saved")))
            if (std::find(names.begin(), names.end(), name) == names.end()) {
                ADD_FAILURE() << name << " is left beside the list";
                return false;
            }
        return true;
    }

    ScratchDir dir;
    std::string mainFile, util, other, list;
    Records original;
};

TEST_F(SaveVisualization, WritesStructureFilesBundlesAndTheListThatReadBack)
{
    const std::string before = describeUnits(original);
    ASSERT_EQ(qelSaveVisualization(list, pointersTo(original), true), "");
    EXPECT_EQ(directoryListing(dir.file("saved")),
              (std::vector<std::string>{"demo.vis", "demo.vis.0.source", "demo.vis.0.xml",
                                        "demo.vis.1.source", "demo.vis.1.xml"}));
    EXPECT_EQ(describeUnits(reopen()), before);
    // The header's text is in its unit's bundle, so it opens after the sources have gone.
    moveSourcesAway();
    const Records reopened = reopen();
    EXPECT_EQ(describeUnits(reopened), before);
    EXPECT_EQ(textOf(*reopened[0], util), "int u;\r\n");
    EXPECT_EQ(textOf(*reopened[1], util), "<none>"); // not part of the other unit
}

TEST_F(SaveVisualization, WithoutSourcesTextsComeFromDisk)
{
    const std::string before = describeUnits(original);
    ASSERT_EQ(qelSaveVisualization(list, pointersTo(original), false), "");
    EXPECT_EQ(directoryListing(dir.file("saved")),
              (std::vector<std::string>{"demo.vis", "demo.vis.0.xml", "demo.vis.1.xml"}));
    const Records reopened = reopen();
    EXPECT_FALSE(reopened[0]->getSourceOrigin().isFromBundle());
    EXPECT_EQ(describeUnits(reopened), before);
}

// A visualisation opened from its bundles, with the sources gone, saved again under its own
// name: the bundles are read while their replacements are written, and the units come in
// the other order (the window opens the last one read first), so each new bundle replaces
// the one the other unit reads from.
TEST_F(SaveVisualization, SavingOverItsOwnBundlesKeepsEveryText)
{
    ASSERT_EQ(qelSaveVisualization(list, pointersTo(original), true), "");
    moveSourcesAway();
    Records opened = reopen();
    const std::string fromBundles = describeUnits(opened);
    EXPECT_EQ(textOf(*opened[0], util), "int u;\r\n");
    std::swap(opened[0], opened[1]);
    const std::string reordered = describeUnits(opened);

    ASSERT_EQ(qelSaveVisualization(list, pointersTo(opened), true), "");
    // The units still open still find their texts ...
    EXPECT_EQ(describeUnits(opened), reordered);
    EXPECT_EQ(opened[1]->getSourceOrigin().getBundlePath(), list + ".1.source");
    // ... and so does the visualisation when it is opened again.
    Records again = reopen();
    std::swap(again[0], again[1]);
    EXPECT_EQ(describeUnits(again), fromBundles);
    // No file is left beside the ones the list names.
    EXPECT_EQ(directoryListing(dir.file("saved")).size(), 5u);
}

TEST_F(SaveVisualization, RefusesListNamesTheListCannotHoldBeforeWritingAnything)
{
    for (const char* name : {"a\"b.vis", "a\nb.vis", "a\rb.vis"}) {
        const std::string message = qelSaveVisualization(dir.file(std::string("saved/") + name),
                                                         pointersTo(original), true);
        EXPECT_NE(message.find("cannot hold"), std::string::npos) << message;
        EXPECT_TRUE(directoryListing(dir.file("saved")).empty()) << name;
    }
}

// A directory that cannot be written; root writes everywhere but in the process file system.
std::string unwritableDirectory(const ScratchDir& dir)
{
    if (geteuid() == 0)
        return "/proc/self";
    const std::string locked = dir.file("locked");
    fs::create_directory(locked);
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
    return locked;
}

// However a save fails, it reports the file, writes no list and leaves the visualisation
// saved before under that name as it was.
TEST_F(SaveVisualization, FailedSaveWritesNoListAndReplacesNothing)
{
    const struct
    {
        const char* name;
        const char* taken; // a companion whose name a directory takes, or null
        const char* reported;
    } cases[] = {
        {"a directory that cannot be written", nullptr, "demo.vis.lock"},
        {"a structure file's name taken", "demo.vis.1.xml", "demo.vis.1.xml"},
        {"a bundle's name taken", "demo.vis.1.source", "demo.vis.1.source"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string target = list;
        if (!c.taken) {
            target = unwritableDirectory(dir) + "/demo.vis";
        } else {
            fs::remove_all(dir.file("saved"));
            fs::create_directory(dir.file("saved"));
            // An earlier visualisation of one unit, then a name of the next one taken.
            ASSERT_EQ(qelSaveVisualization(list, {original[1].get()}, true), "");
            fs::create_directory(dir.file(std::string("saved/") + c.taken));
        }
        const std::vector<std::string> filesBefore =
            directoryListing(fs::path(target).parent_path());
        const std::string earlier =
            readBytes(target) + readBytes(target + ".0.xml") + readBytes(target + ".0.source");

        testing::internal::CaptureStderr();
        const std::string message = qelSaveVisualization(target, pointersTo(original), true);
        testing::internal::GetCapturedStderr();
        EXPECT_NE(message.find(c.reported), std::string::npos) << message;
        EXPECT_EQ(directoryListing(fs::path(target).parent_path()), filesBefore);
        EXPECT_EQ(readBytes(target) + readBytes(target + ".0.xml") +
                      readBytes(target + ".0.source"),
                  earlier);
    }
}

// A save that runs out of room says which file it could not write and the system's reason.
// Files that may not grow past a limit fail as on a full disk, with "File too large".
TEST_F(SaveVisualization, ASaveThatRunsOutOfRoomSaysWhy)
{
    // The main file's text makes its bundle the largest file of the set.
    dir.write("src/main.cpp", std::string(8192, 'x'));
    const struct
    {
        rlim_t limit; // bytes that one file may hold
        std::string failed;
    } cases[] = {{64, list + ".0.xml"}, {4096, list + ".0.source"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.failed);

        const int status = statusOfChild([&] {
            signal(SIGXFSZ, SIG_IGN);
            const rlimit small{c.limit, RLIM_INFINITY};
            setrlimit(RLIMIT_FSIZE, &small);
            const std::string message = qelSaveVisualization(list, pointersTo(original), true);
            const rlimit unlimited{RLIM_INFINITY, RLIM_INFINITY};
            setrlimit(RLIMIT_FSIZE, &unlimited);
            dir.write("reported", message);
        });
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        EXPECT_EQ(readBytes(dir.file("reported")),
                  "cannot write \"" + c.failed + "\": File too large");
        EXPECT_TRUE(directoryListing(dir.file("saved")).empty());
    }
}

TEST_F(SaveVisualization, NoParsedFilesWriteAListWithoutEntries)
{
    ASSERT_EQ(qelSaveVisualization(list, {}, true), "");
    EXPECT_EQ(directoryListing(dir.file("saved")), std::vector<std::string>{"demo.vis"});
    EXPECT_EQ(readBytes(list), "// visualization file\n\n");
}

// Runs the code, a save or a finish, in a child process that ends after the stop-th step as
// a kill would end it; answers whether it came to its end before that step.
bool runsToItsEnd(const std::function<void(const qelSaveStep&)>& code, int stop)
{
    const int stopped = 3;
    const int status = statusOfChild([&] {
        int steps = 0;
        code([&] {
            if (++steps == stop)
                _exit(stopped);
        });
    });
    EXPECT_TRUE(WIFEXITED(status)) << status;
    return WIFEXITED(status) && WEXITSTATUS(status) != stopped;
}

// A save over an earlier visualisation, stopped after each of its steps as a kill would stop
// it, and then the finish that every open runs, stopped after each of its steps too. Opening
// the list afterwards finds the earlier set until the step that commits the new one, and the
// new set from there on, never a mix; beside the list are the files of that set alone:
// nothing of the stopped save, and once the new set is there, nothing that only the earlier
// list named.
TEST_F(SaveVisualization, AKillAtAnyStepLeavesTheOldOrTheNewVisualization)
{
    // The units opened from a visualisation with their bundles, in the other order, so that
    // each new bundle replaces the one that the other unit reads from.
    saveEarlier(unitsOf({0, 1}), true);
    Records reopened = reopen();
    std::swap(reopened[0], reopened[1]);

    const struct
    {
        const char* name;
        std::vector<qelSyntaxData*> oldUnits;
        bool oldSources;
        std::vector<qelSyntaxData*> newUnits;
        bool newSources;
    } cases[] = {
        {"more units, with sources", unitsOf({1}), false, unitsOf({0, 1}), true},
        {"fewer units, without sources", unitsOf({0, 1}), true, unitsOf({1}), false},
        {"over its own bundles", unitsOf({0, 1}), true, pointersTo(reopened), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        saveEarlier(c.oldUnits, c.oldSources);
        const std::string oldSet = setOf(list);
        const std::vector<std::string> oldNames = directoryListing(dir.file("saved"));
        std::vector<std::string> newNames;
        const std::string newSet = setOfASave(c.newUnits, c.newSources, newNames);
        std::sort(newNames.begin(), newNames.end());
        ASSERT_NE(oldSet, newSet);

        bool committed = false; // a stop at an earlier step left the new set
        bool saveEnded = false;
        for (int saveStop = 1; !saveEnded; ++saveStop) {
            bool newAfterSave = false;
            bool finishEnded = false;
            for (int finishStop = 0; !finishEnded; ++finishStop) {
                SCOPED_TRACE("save stopped after step " + std::to_string(saveStop) +
                             ", its finish after step " + std::to_string(finishStop));
                saveEarlier(c.oldUnits, c.oldSources);
                saveEnded = runsToItsEnd(
                    [&](const qelSaveStep& step) {
                        qelSaveVisualization(list, c.newUnits, c.newSources, step);
                    },
                    saveStop);
                const auto finish = [&](const qelSaveStep& step) {
                    qelFinishVisualizationSave(list, step);
                };
                finishEnded = finishStop > 0 && runsToItsEnd(finish, finishStop);
                ASSERT_EQ(qelFinishVisualizationSave(list), "");
                const std::string seen = setOf(list);
                ASSERT_TRUE(seen == oldSet || seen == newSet) << seen;
                if (finishStop == 0)
                    newAfterSave = seen == newSet;
                // Once committed, a save is the new set, however often its finish stops.
                EXPECT_EQ(seen == newSet, newAfterSave);
                EXPECT_TRUE(!committed || newAfterSave);
                EXPECT_EQ(directoryListing(dir.file("saved")),
                          seen == newSet ? newNames : oldNames);
            }
            EXPECT_FALSE(saveStop == 1 && newAfterSave) << "the first step commits";
            committed = newAfterSave;
        }
        EXPECT_TRUE(committed) << "a whole save leaves the new set";
    }
}

// Opening a list clears what a killed save left: its stage, and the parts of the companions
// that an earlier build's ended process wrote beside the list. Files of other names stay, and
// so do the parts of a process that may still be writing them.
TEST_F(SaveVisualization, FinishingClearsWhatAKilledSaveLeft)
{
    ASSERT_EQ(qelSaveVisualization(list, pointersTo(original), true), "");
    const std::string saved = setOf(list);
    const std::vector<std::string> setNames = directoryListing(dir.file("saved"));
    fs::create_directory(list + ".saving");
    dir.write("saved/demo.vis.saving/demo.vis.0.xml", "half");
    const std::string ended = std::to_string(endedProcessId());
    const std::string left[] = {"demo.vis.0.xml." + ended + "-0.part",
                                "demo.vis.1.source." + ended + "-3.part"};
    const std::string kept[] = {"demo.vis.0.xml.part", "demo.vis.x.xml.1-2.part",
                                "other.vis.0.xml.1-2.part", "demo.vis.0.xml.1-2.part.txt",
                                "demo.vis.1.source." + std::to_string(getpid()) + "-3.part"};
    for (const std::string& name : left)
        dir.write("saved/" + name, "part");
    for (const std::string& name : kept)
        dir.write("saved/" + name, "mine");

    EXPECT_EQ(qelFinishVisualizationSave(list), "");
    std::vector<std::string> expected = setNames;
    expected.insert(expected.end(), std::begin(kept), std::end(kept));
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(directoryListing(dir.file("saved")), expected);
    EXPECT_EQ(setOf(list), saved);
}

// A stage whose list names anything but the set's own companions was written by no save:
// finishing it moves nothing, so no file is taken from elsewhere, and says why.
TEST_F(SaveVisualization, FinishingRefusesAStagedListNamingOtherFiles)
{
    ASSERT_EQ(qelSaveVisualization(list, pointersTo(original), true), "");
    const std::string saved = setOf(list);
    fs::create_directory(list + ".saving");
    dir.write("saved/demo.vis.saving/demo.vis.0.xml", "staged");
    const std::string outside = dir.write("src/secret.txt", "mine");
    const char* const lists[] = {
        "tuple { \"../../src/secret.txt\", \"\" }\n",
        "tuple { \"demo.vis.0.xml\", \"../../src/secret.txt\" }\n",
        "tuple { \"demo.vis.1.xml\", \"\" }\n",
        "tuple { \"demo.vis.0.xml\", \"demo.vis.1.source\" }\n",
    };
    for (const char* text : lists) {
        SCOPED_TRACE(text);
        dir.write("saved/demo.vis.saving/demo.vis", text);
        EXPECT_NE(qelFinishVisualizationSave(list).find("no companions of the list"),
                  std::string::npos);
        EXPECT_EQ(setOf(list), saved);
        EXPECT_EQ(readBytes(outside), "mine");
    }
}

// A save of fewer units, or without sources, removes the companions that the list it replaced
// named and it does not, the old bundles with their old texts among them: no file is left
// that nothing reads. Only what the replaced list named goes: a file of a companion's name
// that it did not name stays, and so does any other file it named.
TEST_F(SaveVisualization, ASaveRemovesTheCompanionsThatOnlyTheReplacedListNamed)
{
    const std::string fromAnotherDirectory = "tuple { \"../src/main.cpp\", \"\" }\n"
                                             "tuple { \"sub/demo.vis.3.xml\", \"\" }\n";
    const struct
    {
        const char* name;
        std::vector<int> oldUnits; // saved with sources
        const char* oldList;       // the list as written by hand instead, when given
        std::vector<int> newUnits;
        bool newSources;
        std::vector<std::string> left; // beside the list, besides the new set
    } cases[] = {
        {"fewer units, without sources", {0, 1}, nullptr, {1}, false, {"demo.vis.7.xml"}},
        {"as many units, without sources", {0, 1}, nullptr, {1, 0}, false, {"demo.vis.7.xml"}},
        {"no units", {0, 1}, nullptr, {}, true, {"demo.vis.7.xml"}},
        {"a list that names other files too",
         {},
         "tuple { \"demo.vis.0.xml\", \"demo.vis.5.source\" }\n",
         {1},
         false,
         {"demo.vis.7.xml", "sub"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        saveEarlier(unitsOf(c.oldUnits), true);
        if (c.oldList) {
            dir.write("saved/demo.vis", std::string(c.oldList) + fromAnotherDirectory);
            dir.write("saved/demo.vis.5.source", "old texts");
            fs::create_directory(dir.file("saved/sub"));
            dir.write("saved/sub/demo.vis.3.xml", "mine");
        }
        dir.write("saved/demo.vis.7.xml", "mine"); // named by no list
        std::vector<std::string> expected = c.left;
        const std::string newSet = setOfASave(unitsOf(c.newUnits), c.newSources, expected);
        std::sort(expected.begin(), expected.end());

        ASSERT_EQ(qelSaveVisualization(list, unitsOf(c.newUnits), c.newSources), "");
        EXPECT_EQ(setOf(list), newSet);
        EXPECT_EQ(directoryListing(dir.file("saved")), expected);
        EXPECT_EQ(readBytes(mainFile), "#include \"util.h\"\nint m;\n");
    }
}

// A save through links that loop (a -> b -> a, or a link to itself) names no list: it is
// refused with the system's reason, writes nothing and leaves the links as they are. So is
// a preset or a profile written there.
TEST_F(SaveVisualization, ASaveThroughLinksThatLoopIsRefusedAndTheLinksStay)
{
    fs::create_symlink("b.vis", dir.file("saved/a.vis"));
    fs::create_symlink("a.vis", dir.file("saved/b.vis"));
    fs::create_symlink("self.vis", dir.file("saved/self.vis"));
    const std::vector<std::string> links = directoryListing(dir.file("saved"));
    for (const char* name : {"a.vis", "self.vis"}) {
        SCOPED_TRACE(name);
        const std::string path = dir.file(std::string("saved/") + name);
        EXPECT_EQ(qelSaveVisualization(path, pointersTo(original), true),
                  "cannot write \"" + path + "\": Too many levels of symbolic links");
        EXPECT_EQ(printFileWhole(path, [](std::FILE* file) { std::fputs("preset", file); }),
                  "Too many levels of symbolic links");
        EXPECT_EQ(directoryListing(dir.file("saved")), links);
        for (const std::string& link : links)
            EXPECT_TRUE(fs::is_symlink(dir.file("saved/" + link))) << link;
    }
}

// A save killed by one user leaves its stage, that user's, in a folder shared by a group; the
// next save of another user, who may not remove what is in it, fails naming why.
TEST_F(SaveVisualization, AStageThatAnotherUserLeftAndThisOneCannotRemoveSaysWhy)
{
    if (!canBecomeOtherUsers())
        GTEST_SKIP() << "only root can act as other users";
    giveTo(dir.path, 0, 0755);
    giveTo(dir.file("saved"), 0, 0775);
    saveEarlier(unitsOf({1}), false);
    giveTo(dir.file("saved"), 0, 0775);
    const std::string earlier = setOf(list);
    EXPECT_EQ(answerAsUser(firstUser,
                           [this] {
                               int steps = 0;
                               qelSaveVisualization(list, pointersTo(original), true, [&steps] {
                                   if (++steps == 2)
                                       _exit(0);
                               });
                               return "";
                           }),
              "");
    std::vector<std::string> left = directoryListing(dir.file("saved"));
    ASSERT_TRUE(fs::exists(list + ".saving"));
    // The lock file that the killed save left is the next one's, who removes it.
    left.erase(std::remove(left.begin(), left.end(), "demo.vis.lock"), left.end());

    EXPECT_EQ(
        answerAsUser(secondUser,
                     [this] { return qelSaveVisualization(list, pointersTo(original), true); }),
        "cannot remove \"" + list + ".saving\", which an earlier save left: Permission denied");
    EXPECT_EQ(directoryListing(dir.file("saved")), left);
    EXPECT_EQ(setOf(list), earlier);
}

// Two programs at once on one list, round after round: one saves over the earlier
// visualisation while the other opens the list again and again, or two save different sets.
// Every save says it saved (the second waits for the first), and the list and every file it
// names belong to one of them, with nothing of the other left beside them.
TEST_F(SaveVisualization, TwoProgramsAtOnceLeaveOneWholeVisualization)
{
    const std::vector<qelSyntaxData*> earlier = unitsOf({1});
    const std::vector<qelSyntaxData*> first = unitsOf({0, 1});
    const std::vector<qelSyntaxData*> second = unitsOf({1, 0});
    std::vector<std::string> names;
    const std::string earlierSet = setOfASave(earlier, false, names);
    const std::string firstSet = setOfASave(first, true, names);
    const std::string secondSet = setOfASave(second, true, names);
    const auto saving = [this](const std::vector<qelSyntaxData*>& units) {
        return std::function<int()>(
            [this, units] { return qelSaveVisualization(list, units, true).empty() ? 0 : 1; });
    };
    const std::function<int()> opening = [this] {
        for (int i = 0; i < 20; ++i)
            if (!qelFinishVisualizationSave(list).empty())
                return 1;
        return 0;
    };
    const struct
    {
        const char* name;
        std::function<int()> other;
        const std::string* otherSet; // what the other one saves, if it does
    } cases[] = {
        {"a save while the list is opened", opening, nullptr},
        {"two saves", saving(second), &secondSet},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (int round = 0; round < 50; ++round) {
            SCOPED_TRACE("round " + std::to_string(round));
            saveEarlier(earlier, false);
            const std::vector<int> statuses = statusesOfChildrenAtOnce({saving(first), c.other});
            std::vector<std::string> saved; // the sets of the saves that said they saved
            for (size_t i = 0; i < statuses.size(); ++i) {
                const bool succeeded = WIFEXITED(statuses[i]) && WEXITSTATUS(statuses[i]) == 0;
                EXPECT_TRUE(succeeded) << "program " << i << " failed";
                const std::string* set = i == 0 ? &firstSet : c.otherSet;
                if (succeeded && set)
                    saved.push_back(*set);
            }
            if (saved.empty())
                saved.push_back(earlierSet);
            const std::string seen = setOf(list);
            ASSERT_NE(std::find(saved.begin(), saved.end(), seen), saved.end()) << seen;
            ASSERT_TRUE(onlyNamed(names));
        }
    }
}

// A save killed while it holds the lock of the list, as soon as it has it and half way,
// keeps neither an open nor the next save waiting: the lock went with the process.
TEST_F(SaveVisualization, TheLockOfAKilledSaveBlocksNoLaterSave)
{
    std::vector<std::string> names;
    const std::string newSet = setOfASave(pointersTo(original), true, names);
    for (int stop : {1, 3}) {
        SCOPED_TRACE("killed after step " + std::to_string(stop));
        saveEarlier(unitsOf({1}), false);
        const int status = statusOfChild([&] {
            int steps = 0;
            qelSaveVisualization(list, pointersTo(original), true, [&] {
                if (++steps == stop)
                    raise(SIGKILL);
            });
        });
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
        EXPECT_EQ(qelFinishVisualizationSave(list), "");
        EXPECT_EQ(qelSaveVisualization(list, pointersTo(original), true), "");
        EXPECT_EQ(setOf(list), newSet);
        std::sort(names.begin(), names.end());
        EXPECT_EQ(directoryListing(dir.file("saved")), names);
    }
}

// Symbolic links to the list, beside it and in another directory.
struct LinkCase
{
    const char* name;
    const char* link;
    const char* target;
};
const LinkCase linksToTheList[] = {
    {"beside the list", "saved/link.vis", "demo.vis"},
    {"in another directory", "elsewhere/link.vis", "../saved/demo.vis"},
};

// A save killed half way through moving its set into place, then the list opened through a
// link: the finish is that of the list the link names, which moves the whole new set in.
TEST_F(SaveVisualization, OpeningThroughALinkFinishesAMoveThatWasKilled)
{
    fs::create_directory(dir.file("elsewhere"));
    std::vector<std::string> names;
    const std::string newSet = setOfASave(pointersTo(original), true, names);
    for (const LinkCase& c : linksToTheList) {
        SCOPED_TRACE(c.name);
        saveEarlier(unitsOf({1}), false);
        const std::string oldStructure = readBytes(list + ".0.xml");
        const int status = statusOfChild([&] {
            qelSaveVisualization(list, pointersTo(original), true, [&] {
                if (fs::exists(list + ".saving/demo.vis") &&
                    readBytes(list + ".0.xml") != oldStructure)
                    raise(SIGKILL);
            });
        });
        ASSERT_TRUE(WIFSIGNALED(status)) << status;
        ASSERT_NE(setOf(list), newSet);
        const std::string link = dir.file(c.link);
        fs::create_symlink(c.target, link);

        EXPECT_EQ(qelFinishVisualizationSave(link), "");
        EXPECT_TRUE(fs::is_symlink(link));
        fs::remove(link);
        EXPECT_EQ(setOf(list), newSet);
        EXPECT_TRUE(onlyNamed(names));
    }
}

// A save through a link saves the list that the link names, there or not yet: the link
// stays, and the companions are beside the list under its own name.
TEST_F(SaveVisualization, SavingThroughALinkSavesTheListItNames)
{
    fs::create_directory(dir.file("elsewhere"));
    std::vector<std::string> names;
    const std::string newSet = setOfASave(pointersTo(original), true, names);
    for (bool earlier : {true, false}) {
        for (const LinkCase& c : linksToTheList) {
            SCOPED_TRACE(std::string(c.name) + (earlier ? ", over an earlier list" : ""));
            saveEarlier(unitsOf({1}), false);
            if (!earlier)
                fs::remove(list);
            const std::string link = dir.file(c.link);
            fs::create_symlink(c.target, link);

            EXPECT_EQ(qelSaveVisualization(link, pointersTo(original), true), "");
            EXPECT_TRUE(fs::is_symlink(link));
            fs::remove(link);
            EXPECT_EQ(setOf(list), newSet);
            std::sort(names.begin(), names.end());
            EXPECT_EQ(directoryListing(dir.file("saved")), names);
            EXPECT_TRUE(directoryListing(dir.file("elsewhere")).empty());
        }
    }
}

} // namespace
