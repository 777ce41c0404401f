#ifndef RAVO_BENCH_RENDER_SOURCE_H
#define RAVO_BENCH_RENDER_SOURCE_H

#include <string>

// Writes a generated C++ file of about `lines` lines and its structure file, shaped as real
// code is: functions whose loops and ifs nest eight levels deep, every twentieth function a
// 100-branch else-if chain that nests some 300 blocks deep, documentation comments, structs
// with members, and lines of several hundred characters with comments behind them. The
// variant mixes these shapes differently; files of different sizes and the same variant show
// the same text at the same line.
void writeRenderSource(const std::string& sourcePath, const std::string& structurePath,
                       int lines, int variant = 0);

#endif
