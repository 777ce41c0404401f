#include "gui/openedfile.h"

#include "applicationdata.h"
#include "model/testtrees.h"
#include "pipeline/scratchdirectory.h"
#include "syntaxdata.h"

#include <gtest/gtest.h>

OpenedFile::OpenedFile(qelApplicationData& data, const std::string& path, const std::string& text,
                       const std::string& headerPath, const std::string& headerText)
{
    writeWholeFile(path, text);
    TestTrees trees(path.c_str());
    node = trees.node(nullptr, xml_type_of_name("simple_declaration"), 1, 1, 1, 2,
                      {{"type", "class"}});
    if (!headerPath.empty()) {
        writeWholeFile(headerPath, headerText);
        header = trees.include(trees.includeRoot, headerPath.c_str(), 1, 2);
        trees.node(nullptr, xml_type_of_name("simple_declaration"), 1, 1, 1, 3, {}, header);
    }
    file = trees.includeRoot;
    const auto released = trees.release();
    record = new qelSyntaxData(released.first, released.second, qelSourceOrigin());
    data.syntaxDataControl.addData(record);
    // EXPECT rather than ASSERT, since a constructor cannot return early; a failed column is
    // recorded and construction finishes.
    EXPECT_NE(data.columnControl.addColumn(record, file), nullptr) << path;
}

std::string tallSourceText()
{
    std::string text;
    for (int line = 1; line <= 300; ++line)
        text += "int line" + std::to_string(line) + ";\n";
    return text;
}
