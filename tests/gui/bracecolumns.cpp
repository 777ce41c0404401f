/*
 * Builds brace-delimited test source and turns it into a column whose syntax tree has one
 * compound-statement node for each pair of braces. nestedCode appends function headers and the if
 * blocks that emitBlock produces until it reaches the line count. openBraceColumn writes that text
 * to disk, pushes and pops tree nodes at each brace, and registers the record before making the
 * column from it.
 */
#include "gui/bracecolumns.h"

#include "pipeline/scratchdirectory.h"

#include "applicationdata.h"
#include "column.h"
#include "syntaxdata.h"
#include "trees/xmlrep.h"

#include <sstream>
#include <vector>

namespace {

// Recursion happens after a statement only when depth is under 5, so blocks nest at most six
// levels deep. The counter numbers blocks across all of the output.
void emitBlock(std::vector<std::string>& out, int depth, int seed, int& counter)
{
    const std::string indent(static_cast<size_t>(depth) * 4, ' ');
    const std::string n = std::to_string(counter++);
    out.push_back(indent + "if (value_" + n + " > limit_" + std::to_string(seed) + ") {");
    for (int k = 0; k < 3; ++k) {
        if ((counter + k + seed) % 3 == 0)
            out.push_back(indent + "    // gjpqy: a comment about the " + n + "th value");
        out.push_back(indent + "    total += compute(\"quite a long string, jumpy_" + n +
                      "\", " + std::to_string(k * seed) + ", previous_value_of_" + n + ");");
        if (depth < 5 && (counter + k + seed) % 2 == 0)
            emitBlock(out, depth + 1, seed, counter);
    }
    out.push_back(indent + "}");
}

} // namespace

std::string nestedCode(int seed, int lines)
{
    std::vector<std::string> out;
    int counter = seed;
    // Whole functions are appended, so the result can run past lines. With lines of zero or less,
    // the result is empty.
    while (static_cast<int>(out.size()) < lines) {
        out.push_back("int function_" + std::to_string(counter) + "(int limit)");
        emitBlock(out, 0, seed, counter);
    }
    std::string code;
    for (const std::string& line : out)
        code += line + "\n";
    return code;
}

qelColumn* openBraceColumn(qelApplicationData& data, const std::string& path,
                           const std::string& code)
{
    writeWholeFile(path, code);
    xml_init();
    xml_file_node_s* file = xml_new_file_root(path.c_str(), 1);
    std::istringstream lines(code);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number)
        for (size_t i = 0; i < line.size(); ++i) {
            xml_loc_s at{number, static_cast<int>(i) + 1, file->name};
            if (line[i] == '{')
                xml_push_node(XML_COMPOUND_STATEMENT, &at, file);
            else if (line[i] == '}')
                xml_pop_node(XML_COMPOUND_STATEMENT, &at, 0);
        }
    qelSyntaxData* record = new qelSyntaxData(file, xml_syntax_root, qelSourceOrigin());
    data.syntaxDataControl.addData(record);
    return data.columnControl.addColumn(record, file);
}
