/*
 * Builds by hand a parsed unit for main.cpp. It has util.h and empty.h as includes of main, a
 * class whose member list has one public function definition and one private member, and a
 * function in util.h.
 */
#include "parsedunit.h"

#include "testtrees.h"

std::string modelFixture(const char* name)
{
    return std::string(RAVO_FIXTURES) + "/model/" + name;
}

ParsedUnit::ParsedUnit()
{
    TestTrees trees(modelFixture("main.cpp").c_str());
    main = trees.includeRoot;
    util = trees.include(main, modelFixture("util.h").c_str(), 1, 2);
    empty = trees.include(main, modelFixture("empty.h").c_str(), 2, 3);
    shape = trees.node(nullptr, XML_SIMPLE_DECLARATION, 3, 1, 11, 2, {{"type", "class"}});
    xml_node_s* members = trees.node(shape, XML_MEMBER_SPECIFICATION, 5, 1, 10, 11);
    area = trees.node(members, XML_MEMBER_DECLARATION, 6, 5, 6, 43,
                      {{"access", "public"}, {"type", "function_definition"}});
    trees.node(members, XML_MEMBER_DECLARATION, 9, 5, 9, 10, {{"access", "private"}});
    twice = trees.node(nullptr, XML_SIMPLE_DECLARATION, 3, 1, 6, 1,
                       {{"type", "function_definition"}}, util);
    // The roots are taken out of trees before trees goes out of scope, so the new record holds
    // them.
    auto roots = trees.release();
    record = new qelSyntaxData(roots.first, roots.second, qelSourceOrigin());
}
