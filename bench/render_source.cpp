/*
 * Generates a C++ source file line by line through SourceBuilder and records a syntax node for
 * each construct it writes. Each node is placed at the 1-based, inclusive line and column of its
 * text. Helpers append lines, take the line numbers that come back, and derive columns from the
 * indent width and the text lengths. Nodes that one helper opens may be closed by another:
 * openFunction leaves the body open for closeFunction, and chain closes all its ifs at the end.
 * Calls must therefore stay balanced and in order until save writes the source and its structure
 * file.
 */
#include "render_source.h"

#include "source_builder.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace {

// Fills a 160-byte buffer with at most two int arguments, and longer results are cut at 159
// characters, so longLines builds its long call from many short pieces.
std::string format(const char* text, int a, int b = 0)
{
    char buffer[160];
    std::snprintf(buffer, sizeof buffer, text, a, b);
    return buffer;
}

std::string indent(int level)
{
    // Four spaces per level, so text at level n starts at column 4n+1, which the helpers pass as
    // each node's start.
    return std::string(static_cast<size_t>(4 * level), ' ');
}

// "    text" as a statement holding an expression statement.
void expression(SourceBuilder& out, int level, const std::string& text)
{
    const std::string line = indent(level) + text;
    const int at = out.line(line);
    const int first = 4 * level + 1;
    // The end column is the line's length, the column of its last character: "    r ^= a;" at
    // level 1 spans columns 5 to 11.
    const int last = static_cast<int>(line.size());
    out.open(XML_STATEMENT, at, first);
    out.leaf(XML_EXPRESSION_STATEMENT, at, first, last);
    out.close(XML_STATEMENT, at, last);
}

void nest(SourceBuilder& out, int level, int depth, int function)
{
    // Odd levels write for loops and even levels write ifs, so level 0 is "if (r % 2 == 1)", where
    // %% yields a literal percent sign.
    const bool loop = level % 2 == 1;
    const std::string head =
        indent(level) + (loop ? format("for (int i%d = 0; i%d < a; ++i%d)", level, level)
                              : format("if (r %% %d == 1)", level + 2));
    const int at = out.line(head);
    const int first = 4 * level + 1;
    out.open(XML_STATEMENT, at, first);
    if (loop)
        out.open(XML_ITERATION_STATEMENT, at, first, "for");
    else
        out.open(XML_SELECTION_STATEMENT, at, first, "if");
    // The condition starts after "for (" or "if (", five or four columns past the keyword, and
    // ends one column before the closing parenthesis, the head's last character.
    out.leaf(XML_CONDITION, at, first + (loop ? 5 : 4), static_cast<int>(head.size()) - 1);
    const int brace = out.line(indent(level) + "{");
    out.open(XML_STATEMENT, brace, first);
    out.open(XML_COMPOUND_STATEMENT, brace, first);
    expression(out, level + 1, format("r += a * %d + r / 7;", level + function));
    // Recursing while level + 1 < depth gives depth nested blocks, levels 0 to depth - 1, and only
    // the innermost gets the comment and four extra statements.
    if (level + 1 < depth) {
        nest(out, level + 1, depth, function);
    } else {
        const int comment = out.line(indent(level + 1) + "// the innermost work");
        // "// the innermost work" has 21 characters from column 4(level+1)+1, so it ends at
        // 4·level+25.
        out.leaf(XML_LINE_COMMENT, comment, 4 * level + 5, 4 * level + 25);
        for (int k = 0; k < 4; ++k)
            expression(out, level + 1, format("r = r * 31 + a * %d - (r >> 3) + %d;", k, function));
    }
    expression(out, level + 1, "r ^= a;");
    const int end = out.line(indent(level) + "}");
    // These closes mirror the four opens in reverse, which returns the cursor to this level's
    // parent.
    out.close(XML_COMPOUND_STATEMENT, end, first);
    out.close(XML_STATEMENT, end, first);
    out.close(loop ? XML_ITERATION_STATEMENT : XML_SELECTION_STATEMENT, end, first);
    out.close(XML_STATEMENT, end, first);
}

void openFunction(SourceBuilder& out, int function)
{
    const int head = out.line(format("int f%05d(int a)", function));
    // "f%05d" puts a six-character name at columns 5 to 10 after "int ".
    out.open(XML_SIMPLE_DECLARATION, head, 1, "function_definition");
    out.leaf(XML_IDENTIFIER, head, 5, 10);
    out.open(XML_PARAMETER_DECLARATION_CLAUSE, head, 12);
    out.leaf(XML_PARAMETER_DECLARATION, head, 12, 16);
    out.close(XML_PARAMETER_DECLARATION_CLAUSE, head, 16);
    const int brace = out.line("{");
    // Body and compound statement stay open for the caller's statements until closeFunction closes
    // them.
    out.open(XML_FUNCTION_BODY, brace, 1);
    out.open(XML_COMPOUND_STATEMENT, brace, 1);
    const int declaration = out.line("    int r = 0;");
    out.open(XML_STATEMENT, declaration, 5, "declaration");
    out.close(XML_STATEMENT, declaration, 14);
}

void closeFunction(SourceBuilder& out)
{
    const int jump = out.line("    return r;");
    out.open(XML_STATEMENT, jump, 5);
    out.leaf(XML_JUMP_STATEMENT, jump, 5, 13);
    out.close(XML_STATEMENT, jump, 13);
    const int last = out.line("}");
    out.close(XML_COMPOUND_STATEMENT, last, 1);
    out.close(XML_FUNCTION_BODY, last, 1);
    out.close(XML_SIMPLE_DECLARATION, last, 1);
}

// if (a == 0) r = 0; else if (a == 1) r = 1; ... each else holding the next if.
void chain(SourceBuilder& out, int branches)
{
    const int firstBranch = out.lines + 1;
    const int lastBranch = firstBranch + branches - 1;
    int lastColumn = 0;
    for (int i = 0; i < branches; ++i) {
        const std::string text =
            format(i == 0 ? "    if (a == %d) r = %d;" : "    else if (a == %d) r = %d;", i, i);
        const int line = out.line(text);
        // In "    else if" the if begins at column 10, after four spaces and "else ".
        const int ifColumn = i == 0 ? 5 : 10;
        // The 0-based index of ')' is the 1-based column of the condition's last character: "
        // if (a == 0) r = 0;" gives 14, so the condition spans 9 to 14 and the statement after ")
        // " starts at 17.
        const int conditionEnd = static_cast<int>(text.find(')'));
        lastColumn = static_cast<int>(text.size());
        // Each branch's statement and selection stay open, so the next else-if nests inside the
        // previous if, two levels per branch.
        out.open(XML_STATEMENT, line, ifColumn);
        out.open(XML_SELECTION_STATEMENT, line, ifColumn, "if");
        out.leaf(XML_CONDITION, line, ifColumn + 4, conditionEnd);
        out.open(XML_STATEMENT, line, conditionEnd + 3);
        out.leaf(XML_EXPRESSION_STATEMENT, line, conditionEnd + 3, lastColumn);
        out.close(XML_STATEMENT, line, lastColumn);
    }
    // All 2·branches open nodes close deepest first at the last branch line's final column.
    for (int i = 0; i < branches; ++i) {
        out.close(XML_SELECTION_STATEMENT, lastBranch, lastColumn);
        out.close(XML_STATEMENT, lastBranch, lastColumn);
    }
}

// /** ... */ over several lines, as documentation stands before a declaration.
void documentation(SourceBuilder& out, int function)
{
    const int first = out.line("/**");
    const int text = 2 + function % 4;
    for (int i = 0; i < text; ++i)
        out.line(format(" * Step %d of the work that f%05d does for its caller, in its order.", i,
                        function));
    const int last = out.line(" */");
    out.open(XML_BLOCK_COMMENT, first, 1);
    out.close(XML_BLOCK_COMMENT, last, 3);
}

// A struct of a handful of members, each with a comment behind it.
void record(SourceBuilder& out, int function)
{
    const std::string head = format("struct Record%05d", function);
    const int at = out.line(head);
    out.open(XML_SIMPLE_DECLARATION, at, 1, "struct");
    out.open(XML_CLASS_HEAD, at, 1);
    out.leaf(XML_CLASS_NAME, at, 8, static_cast<int>(head.size()));
    out.close(XML_CLASS_HEAD, at, static_cast<int>(head.size()));
    const int brace = out.line("{");
    out.open(XML_MEMBER_SPECIFICATION, brace, 1);
    for (int member = 0; member < 6; ++member) {
        const std::string text =
            format("    long field%d = %d;", member, function) + " // what the field holds";
        const int line = out.line(text);
        // One past the index of ';' is its column, and the trailing comment starts two columns
        // later.
        const int end = static_cast<int>(text.find(';')) + 1;
        out.open(XML_MEMBER_DECLARATION, line, 5);
        // The attribute goes to the member declaration just opened, so it must come before the
        // close.
        xml_add_cursor_attr("access", "public");
        out.close(XML_MEMBER_DECLARATION, line, end);
        out.leaf(XML_LINE_COMMENT, line, end + 2, static_cast<int>(text.size()));
    }
    const int last = out.line("};");
    out.close(XML_MEMBER_SPECIFICATION, last, 1);
    out.close(XML_SIMPLE_DECLARATION, last, 2);
}

// Statements of several hundred characters: a long call and a long line comment.
void longLines(SourceBuilder& out, int function)
{
    std::string call = "    r = combine(a, r";
    for (int k = 0; k < 20 + function % 30; ++k)
        call += format(", table%d[a %% %d]", k, 7 + k);
    call += ");";
    // substr(4) drops the four spaces that expression adds back at level 1.
    expression(out, 1, call.substr(4));
    std::string note = "    // ";
    while (note.size() < 300)
        note += "the values above come from the tables that the caller filled; ";
    const int at = out.line(note);
    out.leaf(XML_LINE_COMMENT, at, 5, static_cast<int>(note.size()));
}

} // namespace

void writeRenderSource(const std::string& sourcePath, const std::string& structurePath, int lines,
                       int variant)
{
    SourceBuilder out(sourcePath);
    const int comment = out.line("// generated for the render benchmark");
    out.leaf(XML_LINE_COMMENT, comment, 1, 37);
    // Stops once within 200 lines of the target, and the last function may pass it. Shapes depend
    // only on the function index and the variant, so a shorter file is a prefix of a longer one
    // with the same variant.
    for (int function = 0; out.lines < lines - 200; ++function) {
        const int shape = function + variant;
        // For example, variant 1 and function 2 give shape 3: a record, no documentation (3 % 3 is
        // 0), no long lines (3 % 5 is 3), and nest depth 7. Variant 0 skips all three extras.
        if (variant > 0 && shape % 11 == 3)
            record(out, function);
        if (variant > 0 && shape % 3 == 1)
            documentation(out, function);
        openFunction(out, function);
        if (variant > 0 && shape % 5 == 2)
            longLines(out, function);
        // Every twentieth function is a 100-branch chain whatever the variant.
        if (function % 20 == 19)
            chain(out, 100);
        else
            nest(out, 0, 8 - variant % 3, function);
        closeFunction(out);
    }
    out.save(sourcePath, structurePath);
}
