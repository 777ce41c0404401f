#ifndef RAVO_BENCH_UNIT_GENERATOR_H
#define RAVO_BENCH_UNIT_GENERATOR_H

#include <string>

// Writes a translation unit into the directory: main.cpp and `headers` included files of
// `declarations` declarations each (variables, functions, classes), and its structure file
// structure.xml as the front end describes it. Every file includes up to four more in the
// middle of its declarations, so at the unit's top level each file's nodes lie on both sides
// of those of the files it includes, as real headers' do; every eighth included file is a
// fragment of members included inside a class body of its includer. Answers the structure
// file's path, or "" when a file cannot be written.
std::string writeGeneratedUnit(const std::string& directory, int headers, int declarations);

#endif
