// The snapshot tool says why it cannot draw a structure file with the reasons that the
// program's log gives for the same file.
#include "formats/structurereader.h"
#include "pipeline/scratchdirectory.h"
#include "syntaxdata.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <memory>
#include <string>

namespace {

// The first line that the snapshot tool writes on standard error for the structure file
// (the sanitizers may add their own after it); it must fail.
std::string snapshotComplaint(const ScratchDirectory& scratch, const std::string& structure)
{
    const std::string errors = scratch.file("errors");
    const std::string command = std::string(RAVO_SNAPSHOT) + " '" + structure + "' '" +
                                scratch.file("out.png") + "' 2>'" + errors + "'";
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
    const std::string text = readWholeFile(errors);
    return text.substr(0, text.find('\n') + 1);
}

// A structure file whose main file is the one named; the name attribute is left out for
// null.
std::string structureOf(const char* mainFile)
{
    const std::string name = mainFile ? std::string(" name=\"") + mainFile + "\"" : "";
    return "<?xml version=\"1.0\" ?>\n<gccxml_struct>\n<include_tree>\n<file id=\"1\"" + name +
           " />\n</include_tree>\n<syntax_tree>\n<simple_declaration loc=\"1:1:1:6\" />\n"
           "</syntax_tree>\n</gccxml_struct>\n";
}

// A file that cannot be read gives the reason of its line in the log; one whose text cannot
// be loaded gives the column's line of the log.
TEST(SnapshotTool, SaysWhyAsTheProgramsLogDoes)
{
    ScratchDirectory scratch;
    const std::string missingSource = scratch.file("missing.cpp");
    const struct
    {
        const char* name;
        std::string xml;
        std::string complaint; // "" for the read's reason
    } cases[] = {
        {"wrong root", "<?xml version=\"1.0\" ?>\n<other/>\n", ""},
        {"ill-formed", "<?xml version=\"1.0\" ?>\n<gccxml_struct>\n<include_tree>\n", ""},
        {"unknown attribute",
         "<?xml version=\"1.0\" ?>\n<gccxml_struct>\n<include_tree>\n<file id=\"1\" kind=\"x\"/>",
         ""},
        {"main file without a name", structureOf(nullptr), "cannot open \"\": it has no name\n"},
        {"main file missing", structureOf(missingSource.c_str()),
         "cannot open \"" + missingSource +
             "\": its text cannot be read: No such file or directory\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string structure = scratch.file("structure.xml");
        writeWholeFile(structure, c.xml);
        std::string expected = c.complaint;
        if (expected.empty()) {
            qelStructureReader reader;
            std::unique_ptr<qelSyntaxData> record(reader.read(nullptr, structure.c_str(), nullptr));
            ASSERT_EQ(record, nullptr);
            ASSERT_NE(reader.getRefusal(), "");
            expected = "cannot read " + structure + ": " + reader.getRefusal() + "\n";
        }
        EXPECT_EQ(snapshotComplaint(scratch, structure), expected);
    }
}

} // namespace
