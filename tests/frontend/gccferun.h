#ifndef RAVO_TESTS_FRONTEND_GCCFERUN_H
#define RAVO_TESTS_FRONTEND_GCCFERUN_H

#include "pipeline/scratchdirectory.h"
#include "trees/xmlrep.h"

#include <functional>
#include <string>
#include <vector>

// A fixture file of tests/fixtures/frontend.
std::string frontendFixture(const std::string& name);

// What a structure file holds, read into the tree module's trees, with what the reader would
// silently drop counted on the way.
struct StructureFile
{
    StructureFile() = default;
    StructureFile(const StructureFile&) = delete;
    StructureFile& operator=(const StructureFile&) = delete;
    ~StructureFile();

    bool load(const std::string& path, std::string& error);

    xml_file_node_s* includeRoot = nullptr;
    xml_node_s* syntaxRoot = nullptr;
    int elements = 0;
    int sameLocSiblings = 0; // consecutive siblings with equal loc
    int openEnded = 0;       // end column -1
    int badPositions = 0;    // a zero or negative line or column, or an end before the start
    int maxDepth = 0;
};

// One run of gccfe in a fresh scratch directory, which stays the current directory while
// the run lives.
struct GccfeRun
{
    // prepare, when given, runs first in the scratch directory (to write generated inputs).
    explicit GccfeRun(const std::vector<std::string>& arguments,
                      const std::function<void(const ScratchDirectory&)>& prepare = nullptr);

    ScratchDirectory directory;
    int exitCode = -1;
    std::string errors; // standard error
    bool wroteStructure = false;
    StructureFile structure;
    std::string loadError;
};

// Every syntax node below root, parents before children, without recursion.
void forEachNode(xml_node_s* root, const std::function<void(xml_node_s*)>& visit);
// Every include-tree node below and with root.
void forEachFile(xml_file_node_s* root, const std::function<void(xml_file_node_s*)>& visit);

// The source text from a node's start (1-based line and byte column) to its end, inclusive.
std::string nodeText(const std::string& source, const xml_node_s* node);

#endif
