#ifndef RAVO_BENCH_RENDER_SOURCE_H
#define RAVO_BENCH_RENDER_SOURCE_H

#include <string>

// Writes a generated C++ file of about `lines` lines and its structure file: functions whose
// loops and ifs nest eight levels deep, and every twentieth function a 100-branch else-if
// chain that nests some 300 blocks deep. Files of different sizes show the same text at the
// same line.
void writeRenderSource(const std::string& sourcePath, const std::string& structurePath,
                       int lines);

#endif
