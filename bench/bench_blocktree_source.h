#ifndef RAVO_BENCH_BLOCKTREE_SOURCE_H
#define RAVO_BENCH_BLOCKTREE_SOURCE_H

#include <string>

// Writes a generated C++ file and its structure file: about 20,000 lines and 100,000
// syntax nodes, among them a namespace of 20,000 members, a 5,000-branch else-if chain
// (each if's else holds a statement that holds the next if, so it nests some 15,000 blocks
// deep) and 2,000 small functions. Returns the number of syntax nodes written.
int writeBlockTreeSource(const std::string& sourcePath, const std::string& structurePath);

// Writes a function that holds nothing but an else-if chain of the given number of branches,
// two levels of nesting per branch. Returns the number of syntax nodes written.
int writeElseIfChainSource(const std::string& sourcePath, const std::string& structurePath,
                           int branches);

#endif
