/*
 * Writes a structure file whose include tree names one file, long.cpp, and whose syntax tree holds
 * one statement per line. Statement n is located at n:1:n:2, so statement 3 gets loc "3:1:3:2".
 */
#include "longstructurefile.h"

#include <fstream>

std::string writeLongStructureFile(const std::string& path, int statements)
{
    std::ofstream out(path, std::ios::binary);
    out << "<?xml version=\"1.0\" ?>\n<gccxml_struct version=\"1\">\n"
           "<include_tree><file id=\"1\" name=\"long.cpp\"/></include_tree>\n<syntax_tree>\n";
    for (int line = 1; line <= statements; ++line)
        out << "<statement loc=\"" << line << ":1:" << line << ":2\" />\n";
    out << "</syntax_tree>\n</gccxml_struct>\n";
    return path;
}
