#ifndef RAVO_BENCH_STRUCTURE_GENERATOR_H
#define RAVO_BENCH_STRUCTURE_GENERATOR_H

#include <string>

// Writes a structure file shaped like the front end's output for a translation unit of
// `files` source files (the main file and its headers, included in a tree) holding about
// `elements` syntax elements: classes with access-tagged members, functions with nested
// statements, comments, include directives and macro calls. Answers the number of syntax
// elements written, or -1 when the file cannot be written.
long generateStructureFile(const std::string& path, long elements, int files);

#endif
