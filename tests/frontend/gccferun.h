#ifndef RAVO_TESTS_FRONTEND_GCCFERUN_H
#define RAVO_TESTS_FRONTEND_GCCFERUN_H

#include "pipeline/scratchdirectory.h"
#include "syntaxdata.h"
#include "trees/xmlrep.h"

#include <functional>
#include <string>
#include <vector>

// A fixture file of tests/fixtures/frontend.
std::string frontendFixture(const std::string& name);

// A structure file read back with the program's own reader, with what the reader would
// silently drop or misplace counted in a pass over the raw file first.
struct StructureFile
{
    StructureFile() = default;
    StructureFile(const StructureFile&) = delete;
    StructureFile& operator=(const StructureFile&) = delete;
    ~StructureFile();

    bool load(const std::string& path, std::string& error);

    qelSyntaxData* data = nullptr;
    xml_file_node_s* includeRoot = nullptr;
    xml_node_s* syntaxRoot = nullptr;
    int elements = 0;        // syntax elements
    int sameLocSiblings = 0; // consecutive siblings with equal loc and fid
    int openEnded = 0;       // end column -1
    int badPositions = 0;    // a line or column below 1, or an end before the start
    int maxDepth = 0;        // of syntax elements, 1 directly inside syntax_tree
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

// Every node of a syntax or include tree, root included, parents before children, without
// recursion.
template <typename Node, typename Visit> void forEachNode(Node* root, Visit visit)
{
    std::vector<Node*> pending{root};
    while (!pending.empty()) {
        Node* node = pending.back();
        pending.pop_back();
        visit(node);
        for (int i = node->child_count; i-- > 0;)
            pending.push_back(node->children[i]);
    }
}

// The checks every run's structure file passes: it exists, reads back, and holds nothing that
// the reader would drop (equal siblings, open ends) or misplace.
void expectSoundStructure(const GccfeRun& run);

// The source text from a node's start (1-based line and byte column) to its end, inclusive.
std::string nodeText(const std::string& source, const xml_node_s* node);

// The syntax tree as indented lines "element type=.. access=..: text", the text with its
// blanks and line ends squeezed to single blanks and the middle of a long text left out; a
// node of another file than the main file names that file's base name after an '@'.
std::string outline(const StructureFile& structure);

#endif
