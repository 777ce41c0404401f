#ifndef RAVO_TESTS_TESTTREES_H
#define RAVO_TESTS_TESTTREES_H

#include "trees/xmlrep.h"

#include <initializer_list>
#include <utility>

// An include tree and a syntax tree built by hand for a test; freed with the object unless
// handed over with release().
class TestTrees
{
public:
    typedef std::initializer_list<std::pair<const char*, const char*>> Attributes;

    explicit TestTrees(const char* mainName = "main.cpp");
    ~TestTrees();
    TestTrees(const TestTrees&) = delete;
    TestTrees& operator=(const TestTrees&) = delete;

    // An include entry for the directive at the line, holding the leaf of the included file;
    // returns the leaf.
    xml_file_node_s* include(xml_file_node_s* includer, const char* name, int line, int id);
    // A syntax node below the parent (the syntax root when null), in the main file unless
    // another is given.
    xml_node_s* node(xml_node_s* parent, int type, int startLine, int startColumn, int endLine,
                     int endColumn, Attributes attributes = {}, xml_file_node_s* file = nullptr);

    // Gives up ownership of both trees.
    std::pair<xml_file_node_s*, xml_node_s*> release();

    xml_file_node_s* includeRoot;
    xml_node_s* syntaxRoot;
};

#endif
