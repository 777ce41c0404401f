#ifndef RAVO_TESTS_GUI_BRACECOLUMNS_H
#define RAVO_TESTS_GUI_BRACECOLUMNS_H

#include <string>

class qelApplicationData;
struct qelColumn;

// Code shaped as real code, for tests that look at the renderer's frames: if statements
// nested up to six deep, comments and strings with descenders and long lines, braces only
// where a block begins and ends. The seed varies it.
std::string nestedCode(int seed, int lines);

// A column of the code written to the path, its compound statements the blocks between its
// braces.
qelColumn* openBraceColumn(qelApplicationData& data, const std::string& path,
                           const std::string& code);

#endif
