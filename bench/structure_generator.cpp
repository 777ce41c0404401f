#include "structure_generator.h"
#include "syntaxcursor.h"

#include "trees/xmlrep.h"

#include <string>
#include <vector>

namespace {

// Builds one translation unit's syntax tree through the tree module's cursor.
class Generator : private SyntaxCursor
{
public:
    Generator(long budget, int files) : budget(budget)
    {
        include_root = xml_new_file_root("/src/project/main.cpp", 1);
        xml_init();
        xml_syntax_root->file = include_root;
        buildIncludeTree(files);
    }
    ~Generator()
    {
        xml_free_tree(xml_syntax_root);
        xml_free_file_tree(include_root);
        xml_syntax_root = nullptr;
        xml_cursor = nullptr;
        xml_include_root = nullptr;
    }

    // Headers first, each where it is included (depth first), then the main file.
    void fillSyntaxTree()
    {
        // Each file's share is recomputed from what is left, so the total lands on the budget.
        for (size_t i = 1; i < sources.size(); ++i)
            fillFile(sources[i], (budget - opened) / static_cast<long>(sources.size() - i + 1));
        fillFile(sources[0], budget - opened);
    }

    bool write(const std::string& path) const
    {
        return xml_write(include_root, xml_syntax_root, path.c_str(), false, nullptr, 0, false);
    }
    long count() const { return opened; }

private:
    struct Source
    {
        xml_file_node_s* node;
        std::vector<int> directiveLines;
    };

    // File i > 0 is included by file (i - 1) / 8: every file includes up to eight headers.
    // An include entry names the including file and holds the included file's leaf first,
    // then the entries of that file's own directives.
    void buildIncludeTree(int files)
    {
        sources.push_back({include_root, {}});
        std::vector<xml_file_node_s*> holder{include_root};
        for (int i = 1; i < files; ++i) {
            size_t by = static_cast<size_t>((i - 1) / 8);
            int line = 3 + static_cast<int>(sources[by].directiveLines.size());
            sources[by].directiveLines.push_back(line);
            xml_file_node_s* entry =
                xml_add_include_file(holder[by], sources[by].node->name, line, 0);
            std::string name = "/src/project/include/module" + std::to_string(i / 50) + "/header_" +
                               std::to_string(i) + ".h";
            xml_file_node_s* leaf = xml_add_include_file(entry, name.c_str(), -1, i + 1);
            sources.push_back({leaf, {}});
            holder.push_back(entry);
        }
    }

    void attr(const char* name, const char* value) { xml_add_cursor_attr(name, value); }

    void fillFile(const Source& source, long count)
    {
        file = source.node;
        long end = opened + count;
        line = 1;
        leaf(XML_LINE_COMMENT, line++, 1, 40);
        for (int directive : source.directiveLines) {
            line = directive;
            leaf(XML_INCLUDE_DIRECTIVE_QUOTED, line++, 1, 28);
        }
        open(XML_NAMESPACE_DEFINITION, ++line, 1);
        open(XML_NAMESPACE_BODY, line, 18);
        for (int unit = 0; opened < end; ++unit) {
            if (unit % 3 == 0)
                writeClass();
            else
                writeFunction(unit);
        }
        close(XML_NAMESPACE_BODY, ++line, 1);
        close(XML_NAMESPACE_DEFINITION, line, 1);
    }

    // class Name : public Base { public: void f(int a) { g(a); } ... private: int m; };
    void writeClass()
    {
        int first = ++line;
        open(XML_SIMPLE_DECLARATION, first, 5);
        attr("type", "class");
        open(XML_CLASS_HEAD, first, 5);
        named(XML_CLASS_NAME, first, 11, 20);
        leaf(XML_BASE_CLAUSE, first, 22, 34);
        close(XML_CLASS_HEAD, first, 34);
        open(XML_MEMBER_SPECIFICATION, first, 36);
        for (int member = 0; member < 4; ++member) {
            open(XML_MEMBER_DECLARATION, ++line, 9);
            attr("access", "public");
            attr("type", "function_definition");
            writeParameters(line, 16);
            open(XML_FUNCTION_BODY, line, 30);
            writeCallBlock(line, 30, XML_IDENTIFIER);
            close(XML_FUNCTION_BODY, line, 9);
            close(XML_MEMBER_DECLARATION, line, 9);
        }
        open(XML_MEMBER_DECLARATION, ++line, 9);
        attr("access", "private");
        named(XML_INIT_DECLARATOR, line, 13, 18);
        close(XML_MEMBER_DECLARATION, line, 19);
        close(XML_MEMBER_SPECIFICATION, ++line, 5);
        close(XML_SIMPLE_DECLARATION, line, 6);
    }

    // int f(int a) { /* ... */ if (a) { g(a); } for (...) { MACRO(a); } return a; }
    void writeFunction(int unit)
    {
        int head = ++line;
        open(XML_SIMPLE_DECLARATION, head, 5);
        attr("type", "function_definition");
        leaf(XML_IDENTIFIER, head, 9, 20);
        writeParameters(head, 21);
        open(XML_FUNCTION_BODY, head, 34);
        open(XML_COMPOUND_STATEMENT, head, 34);
        leaf(XML_BLOCK_COMMENT, ++line, 9, 50);
        for (int branch = 0; branch < 1 + unit % 3; ++branch)
            writeControl(XML_SELECTION_STATEMENT, "if", 13, 17, XML_IDENTIFIER);
        writeControl(XML_ITERATION_STATEMENT, "for", 25, 38, XML_MACRO_CALL);
        open(XML_STATEMENT, ++line, 9);
        leaf(XML_JUMP_STATEMENT, line, 9, 17);
        close(XML_STATEMENT, line, 17);
        close(XML_COMPOUND_STATEMENT, ++line, 5);
        close(XML_FUNCTION_BODY, line, 5);
        close(XML_SIMPLE_DECLARATION, line, 5);
    }

    // An element on one line that holds just its identifier.
    void named(int type, int at, int column, int end)
    {
        open(type, at, column);
        leaf(XML_IDENTIFIER, at, column, end);
        close(type, at, end);
    }

    // { g(a); } from the given position to the start of the line after the call.
    void writeCallBlock(int at, int column, int callee)
    {
        open(XML_COMPOUND_STATEMENT, at, column);
        writeStatementCall(++line, 13, callee);
        close(XML_COMPOUND_STATEMENT, ++line, 9);
    }

    // if (a) { g(a); } or for (...) { MACRO(a); } as a statement of its own.
    void writeControl(int type, const char* kind, int condition, int block, int callee)
    {
        open(XML_STATEMENT, ++line, 9);
        open(type, line, 9);
        attr("type", kind);
        named(XML_CONDITION, line, condition, condition + 1);
        writeCallBlock(line, block, callee);
        close(type, line, 9);
        close(XML_STATEMENT, line, 9);
    }

    void writeParameters(int at, int column)
    {
        open(XML_PARAMETER_DECLARATION_CLAUSE, at, column);
        open(XML_PARAMETER_DECLARATION_LIST, at, column + 1);
        named(XML_PARAMETER_DECLARATION, at, column + 1, column + 6);
        close(XML_PARAMETER_DECLARATION_LIST, at, column + 6);
        close(XML_PARAMETER_DECLARATION_CLAUSE, at, column + 7);
    }

    void writeStatementCall(int at, int column, int callee)
    {
        open(XML_STATEMENT, at, column);
        open(XML_EXPRESSION_STATEMENT, at, column);
        leaf(callee, at, column, column + 1);
        close(XML_EXPRESSION_STATEMENT, at, column + 5);
        close(XML_STATEMENT, at, column + 5);
    }

    long budget;
    int line = 1;
    xml_file_node_s* include_root = nullptr;
    std::vector<Source> sources;
};

} // namespace

long generateStructureFile(const std::string& path, long elements, int files)
{
    Generator generator(elements, files < 1 ? 1 : files);
    generator.fillSyntaxTree();
    return generator.write(path) ? generator.count() : -1;
}
