#ifndef RAVO_TESTS_PARSEDUNIT_H
#define RAVO_TESTS_PARSEDUNIT_H

#include "syntaxdata.h"
#include "trees/xmlrep.h"

#include <string>

// Path of a file in tests/fixtures/model.
std::string modelFixture(const char* name);

// A parsed translation unit of the fixture main.cpp, which includes util.h (with syntax)
// and empty.h (without), built by hand; the record owns the trees.
struct ParsedUnit
{
    ParsedUnit();

    qelSyntaxData* record; // for a store to own; deleted by nobody else
    xml_file_node_s* main;
    xml_file_node_s* util;
    xml_file_node_s* empty;
    xml_node_s* shape; // the class in main.cpp
    xml_node_s* area;  // one of its members
    xml_node_s* twice; // the function in util.h
};

#endif
