#ifndef RAVO_TESTS_PIPELINE_LONGSTRUCTUREFILE_H
#define RAVO_TESTS_PIPELINE_LONGSTRUCTUREFILE_H

#include <string>

// Writes a structure file of one main file whose syntax tree holds `statements` statements
// side by side, long enough to be read for a while; answers the path.
std::string writeLongStructureFile(const std::string& path, int statements);

#endif
