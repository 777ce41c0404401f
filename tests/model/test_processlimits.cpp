// What the program sets for its process at start, seen in child processes under the limits
// that a desktop session gives: a soft limit of 1,024 open files, a size limit for files.
#include "processlimits.h"

#include "childrun.h"
#include "formatfiles.h"
#include "formats/structurereader.h"
#include "formats/visualizationopen.h"
#include "formats/visualizationsave.h"
#include "formats/viswriter.h"
#include "syntaxdata.h"
#include "testtrees.h"
#include "textbuffer.h"
#include "trees/xmlrep.h"
#include "unittexts.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A parsed file of one main file with a declaration on each of its lines.
qelSyntaxData* unitOf(const std::string& mainFile, int lines)
{
    TestTrees trees(mainFile.c_str());
    for (int line = 1; line <= lines; ++line)
        trees.node(nullptr, XML_SIMPLE_DECLARATION, line, 1, line, 6);
    auto released = trees.release();
    return new qelSyntaxData(released.first, released.second, qelSourceOrigin());
}

// How each unit of a list opens as the window opens it: "opened" when its structure reads and
// its main file's text loads; else the reason that its line in the log gives, "" for none.
std::vector<std::string> openEveryUnit(const std::string& list)
{
    std::vector<std::string> outcomes;
    std::vector<qelStructureSource> structures;
    const std::string failure = qelOpenVisualizationList(list, structures);
    if (!failure.empty())
        return {"the list: " + failure};
    Records records;
    for (const qelStructureSource& structure : structures) {
        qelStructureReader reader;
        records.emplace_back(reader.read(nullptr, structure));
        if (!records.back()) {
            outcomes.push_back(reader.getRefusal());
            continue;
        }
        std::string why;
        const qelSyntaxData& record = *records.back();
        std::unique_ptr<qelTextBuffer> text(
            record.getSourceOrigin().loadSource(record.getIncludeRoot()->name, &why));
        outcomes.push_back(text ? "opened" : why);
    }
    return outcomes;
}

// A visualisation of many units with their sources, saved once and named again and again:
// each entry has a structure file and a bundle of its own names.
class ManyUnits : public ::testing::Test
{
protected:
    static constexpr int unitCount = 1500;

    ManyUnits()
    {
        fs::create_directory(dir.file("saved"));
        list = dir.file("saved/demo.vis");
        Records one;
        one.emplace_back(unitOf(dir.write("main.cpp", "int a;\nint b;\n"), 2));
        EXPECT_EQ(qelSaveVisualization(list, pointersTo(one), true), "");
        for (int i = 1; i < unitCount; ++i)
            for (const char* suffix : {".xml", ".source"})
                fs::create_hard_link(list + ".0" + suffix, list + "." + std::to_string(i) + suffix);
        EXPECT_EQ(qelVisFileWriter::write(list.c_str(), unitCount, true), "");
    }

    // Opens every unit in a child process that starts with the limits of open files and
    // raises them as the program does at its start; answers the outcome of each unit.
    std::vector<std::string> openUnder(rlim_t soft, rlim_t hard)
    {
        const std::string report = dir.file("report");
        const int status = statusOfChild([&] {
            // The sanitizers check an object's type through a pipe of their own the first
            // time they meet the type, which they cannot open once the descriptors have run
            // out: an open before the limit lets them meet every type.
            openEveryUnit(list);
            const rlimit files{soft, hard};
            if (setrlimit(RLIMIT_NOFILE, &files) != 0)
                _exit(2);
            qelRaiseOpenFileLimit();
            const std::vector<std::string> outcomes = openEveryUnit(list);
            // Everything the open kept is closed again: the report has a descriptor.
            std::string text;
            for (const std::string& outcome : outcomes)
                text += outcome + "\n";
            dir.write("report", text);
        });
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        std::vector<std::string> outcomes;
        std::istringstream lines(readBytes(report));
        for (std::string line; std::getline(lines, line);)
            outcomes.push_back(line);
        return outcomes;
    }

    ScratchDir dir;
    std::string list;
};

// Under a desktop session's soft limit, a visualisation whose open keeps more files open
// than it allows opens whole, as long as the hard limit is high enough.
TEST_F(ManyUnits, OpenWholeUnderTheSoftLimitOfADesktopSession)
{
    rlimit now{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &now), 0);
    const rlim_t hard = 4096; // above the two files of each unit
    if (now.rlim_max < hard && geteuid() != 0)
        GTEST_SKIP() << "the hard limit of open files is below " << hard;
    const std::vector<std::string> outcomes = openUnder(1024, hard);
    ASSERT_EQ(outcomes.size(), static_cast<size_t>(unitCount));
    for (size_t i = 0; i < outcomes.size(); ++i)
        ASSERT_EQ(outcomes[i], "opened") << "unit " << i;
}

// With a hard limit below what the open keeps, the units that cannot be opened each say
// the system's reason, whether their structure file or their bundle could not be opened.
TEST_F(ManyUnits, EveryUnitThatCannotBeOpenedSaysWhy)
{
    const std::vector<std::string> outcomes = openUnder(1024, 1024);
    ASSERT_EQ(outcomes.size(), static_cast<size_t>(unitCount));
    const std::string tooMany = std::strerror(EMFILE);
    int failed = 0;
    std::vector<std::string> withoutTheReason;
    for (size_t i = 0; i < outcomes.size(); ++i) {
        if (outcomes[i] == "opened")
            continue;
        ++failed;
        if (outcomes[i].find(tooMany) == std::string::npos)
            withoutTheReason.push_back("unit " + std::to_string(i) + ": \"" + outcomes[i] + "\"");
    }
    EXPECT_GT(failed, unitCount / 2);
    EXPECT_TRUE(withoutTheReason.empty())
        << withoutTheReason.size() << " units, the first " << withoutTheReason.front();
}

// A save past the limit of a file's size fails as on a full disk and says so, instead of
// ending the program; the visualisation saved before opens as it was.
TEST(FileSizeLimit, ASaveBeyondItFailsAndKeepsTheOldSet)
{
    ScratchDir dir;
    fs::create_directory(dir.file("saved"));
    const std::string list = dir.file("saved/demo.vis");
    Records small, large;
    small.emplace_back(unitOf(dir.write("small.cpp", "int a;\n"), 1));
    large.emplace_back(unitOf(dir.write("large.cpp", std::string(100000, 'x')), 1));
    ASSERT_EQ(qelSaveVisualization(list, pointersTo(small), true), "");
    const std::vector<std::string> before = directoryListing(dir.file("saved"));
    const int status = statusOfChild([&] {
        const rlimit noCore{0, 0};
        setrlimit(RLIMIT_CORE, &noCore);
        qelIgnoreFileSizeSignal();
        const rlimit fileSize{16384, RLIM_INFINITY};
        setrlimit(RLIMIT_FSIZE, &fileSize);
        const std::string failure = qelSaveVisualization(list, pointersTo(large), true);
        dir.write("reported", failure);
    });
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << (WIFSIGNALED(status) ? "ended by signal " + std::to_string(WTERMSIG(status))
                                : "status " + std::to_string(status));
    EXPECT_EQ(readBytes(dir.file("reported")),
              "cannot write \"" + list + ".0.source\": " + std::strerror(EFBIG));
    EXPECT_EQ(directoryListing(dir.file("saved")), before);
    std::vector<qelStructureSource> structures;
    ASSERT_EQ(qelOpenVisualizationList(list, structures), "");
    Records opened;
    for (const qelStructureSource& structure : structures)
        opened.emplace_back(qelStructureReader().read(nullptr, structure));
    EXPECT_EQ(describeUnits(opened), describeUnits(small));
}

} // namespace
