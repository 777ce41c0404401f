/*
 * Generates a C++ source file through SourceBuilder, along with the syntax nodes that describe it,
 * then saves both the source and its structure file. Each writer appends lines with out.line,
 * which returns the new line's number, and places nodes on them by line and 1-based column through
 * open, leaf and close. Nodes close in reverse order of opening, and a node left open holds
 * whatever is opened after it. Both entry points return the builder's opened count.
 */
#include "bench_blocktree_source.h"

#include "source_builder.h"

#include "trees/xmlrep.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <vector>

namespace {

std::string format(const char* text, int a, int b = 0)
{
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, text, a, b);
    return buffer;
}

void writeNamespace(SourceBuilder& out, int members)
{
    const int perLine = 4;
    // Member k of its line therefore starts at column 1 + 12 * (k - i); the third member on a
    // line, for example, starts at column 25.
    const int width = 12; // "int m00000; "
    int first = out.line("namespace ns");
    out.open(XML_NAMESPACE_DEFINITION, first, 1);
    out.open(XML_NAMESPACE_BODY, out.line("{"), 1);
    for (int i = 0; i < members; i += perLine) {
        std::string text;
        for (int k = i; k < i + perLine && k < members; ++k)
            text += format("int m%05d; ", k);
        int line = out.line(text);
        for (int k = i; k < i + perLine && k < members; ++k) {
            int column = 1 + (k - i) * width;
            out.open(XML_SIMPLE_DECLARATION, line, column);
            // The declarator starts 4 bytes in, past "int ", at the member's name.
            out.open(XML_INIT_DECLARATOR, line, column + 4);
            out.leaf(XML_IDENTIFIER, line, column + 4, column + 9);
            out.close(XML_INIT_DECLARATOR, line, column + 9);
            out.close(XML_SIMPLE_DECLARATION, line, column + 10);
        }
    }
    int last = out.line("}");
    out.close(XML_NAMESPACE_BODY, last, 1);
    out.close(XML_NAMESPACE_DEFINITION, last, 1);
}

// "{" opening a function body.
void openBody(SourceBuilder& out)
{
    int brace = out.line("{");
    out.open(XML_FUNCTION_BODY, brace, 1);
    out.open(XML_COMPOUND_STATEMENT, brace, 1);
}

// A return statement, then "}" closing the function.
void returnAndClose(SourceBuilder& out, const std::string& returnText)
{
    int jump = out.line(returnText);
    int end = static_cast<int>(returnText.size());
    out.open(XML_STATEMENT, jump, 5);
    out.leaf(XML_JUMP_STATEMENT, jump, 5, end);
    out.close(XML_STATEMENT, jump, end);
    int last = out.line("}");
    // These closes undo, in reverse order, the two opens of openBody and the function's simple
    // declaration, which the caller must have opened before calling openBody.
    out.close(XML_COMPOUND_STATEMENT, last, 1);
    out.close(XML_FUNCTION_BODY, last, 1);
    out.close(XML_SIMPLE_DECLARATION, last, 1);
}

// if (x == 0) r = 0; else if (x == 1) r = 1; ... one branch per line.
void writeChain(SourceBuilder& out, int branches)
{
    int head = out.line("int pick(int x)");
    out.open(XML_SIMPLE_DECLARATION, head, 1, "function_definition");
    openBody(out);
    int declaration = out.line("    int r = 0;");
    out.open(XML_STATEMENT, declaration, 5, "declaration");
    out.close(XML_STATEMENT, declaration, 14);

    // out.lines counts the lines written so far, so the first branch lands on the next line and
    // the last branch on firstBranch + branches - 1, where every node of the chain closes.
    int firstBranch = out.lines + 1;
    int lastBranch = firstBranch + branches - 1;
    int lastColumn = 0;
    for (int i = 0; i < branches; ++i) {
        std::string text =
            format(i == 0 ? "    if (x == %d) r = %d;" : "    else if (x == %d) r = %d;", i, i);
        int line = out.line(text);
        // "    else if" puts the if 5 bytes later than "    if"; the condition starts 4 bytes past
        // the if, at the x.
        int ifColumn = i == 0 ? 5 : 10;
        int condition = ifColumn + 4;
        int conditionEnd =
            static_cast<int>(text.find(')')); // 1-based column of the last byte before ')'
        int thenColumn = conditionEnd + 3;
        lastColumn = static_cast<int>(text.size());
        // The else part: a statement holding the next if.
        out.open(XML_STATEMENT, line, ifColumn);
        out.open(XML_SELECTION_STATEMENT, line, ifColumn, "if");
        out.leaf(XML_CONDITION, line, condition, conditionEnd);
        out.open(XML_STATEMENT, line, thenColumn);
        out.leaf(XML_EXPRESSION_STATEMENT, line, thenColumn, lastColumn);
        out.close(XML_STATEMENT, line, lastColumn);
    }
    // Closes the 2 * branches nodes left open, innermost first, all at the end of the last branch.
    for (int i = 0; i < branches; ++i) {
        out.close(XML_SELECTION_STATEMENT, lastBranch, lastColumn);
        out.close(XML_STATEMENT, lastBranch, lastColumn);
    }
    returnAndClose(out, "    return r;");
}

void writeFunctions(SourceBuilder& out, int count)
{
    for (int i = 0; i < count; ++i) {
        std::string head = format("int f%05d(int a)", i);
        int first = out.line(head);
        // Each function takes five lines (head, brace, comment, return, closing brace), so 2,000
        // functions add 10,000 lines.
        out.open(XML_SIMPLE_DECLARATION, first, 1, "function_definition");
        out.leaf(XML_IDENTIFIER, first, 5, 10);
        out.open(XML_PARAMETER_DECLARATION_CLAUSE, first, 12);
        out.leaf(XML_PARAMETER_DECLARATION, first, 12, 16);
        out.close(XML_PARAMETER_DECLARATION_CLAUSE, first, 16);
        openBody(out);
        int comment = out.line(format("    // step %d", i));
        out.leaf(XML_LINE_COMMENT, comment, 5, 13);
        returnAndClose(out, format("    return a + %d;", i));
    }
}

} // namespace

int writeBlockTreeSource(const std::string& sourcePath, const std::string& structurePath)
{
    SourceBuilder out(sourcePath);
    int comment = out.line("// generated for the block tree benchmark");
    // The comment line is 41 bytes long, so its node ends at column 41.
    out.leaf(XML_LINE_COMMENT, comment, 1, 41);
    writeNamespace(out, 20000);
    writeChain(out, 5000);
    writeFunctions(out, 2000);
    out.save(sourcePath, structurePath);
    return static_cast<int>(out.opened);
}

int writeElseIfChainSource(const std::string& sourcePath, const std::string& structurePath,
                           int branches)
{
    SourceBuilder out(sourcePath);
    writeChain(out, branches);
    out.save(sourcePath, structurePath);
    return static_cast<int>(out.opened);
}
