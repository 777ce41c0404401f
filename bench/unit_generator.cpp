/*
 * Writes a synthetic C++ unit to disk and builds, alongside it, the syntax and include trees that
 * describe it, then saves both. The constructor names main.cpp and the headers and gives every
 * file that is not a fragment up to four includes. write then generates text depth-first from
 * main.cpp: each generator appends lines to the current File and marks elements through the
 * inherited open, leaf and close at the matching lines and columns. An include directive recurses
 * into the included file, with the current file and node saved and restored around it. The trees
 * live in the xml globals, which the destructor frees and clears.
 */
#include "unit_generator.h"
#include "syntaxcursor.h"

#include "trees/xmlrep.h"

#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace {

// Columns given to open, leaf and close are 1-based and inclusive, counted in the text that line()
// stored, so each element's range can be read off the generated line.
class UnitWriter : private SyntaxCursor
{
public:
    UnitWriter(const std::string& directory, int headers, int declarations)
        : declarations(declarations)
    {
        files.emplace_back(directory + "/main.cpp");
        for (int i = 1; i <= headers; ++i) {
            // Every eighth header becomes a members fragment: with 16 headers, files 8 and 16 are
            // members_8.inc and members_16.inc.
            bool fragment = i % 8 == 0;
            files.emplace_back(directory + (fragment ? "/members_" : "/header_") +
                                   std::to_string(i) + (fragment ? ".inc" : ".h"),
                               fragment);
        }
        // Files that are not fragments take the next four as their includes, in turn.
        std::vector<size_t> includers{0};
        // Includes are handed out breadth-first. With 10 headers, main.cpp takes 1 to 4, header_1
        // takes 5 to 8 and header_2 takes 9 and 10. members_8.inc never becomes an includer, since
        // a fragment holds only members.
        size_t next = 1;
        for (size_t at = 0; at < includers.size() && next < files.size(); ++at) {
            for (int k = 0; k < 4 && next < files.size(); ++k, ++next) {
                files[includers[at]].includes.push_back(next);
                if (!files[next].fragment)
                    includers.push_back(next);
            }
        }
        // main.cpp's node gets id 1, and include() hands out ids from nextId, which starts at 2,
        // so no id repeats main.cpp's; the syntax root then refers to this node.
        files[0].node = xml_new_file_root(files[0].name.c_str(), 1);
        xml_init();
        xml_syntax_root->file = files[0].node;
    }
    ~UnitWriter()
    {
        // Both trees are freed and the globals cleared, so that no pointer into freed trees stays
        // behind in xml_syntax_root, xml_cursor or xml_include_root.
        xml_free_tree(xml_syntax_root);
        xml_free_file_tree(files[0].node);
        xml_syntax_root = nullptr;
        xml_cursor = nullptr;
        xml_include_root = nullptr;
    }

    // All text and structure are generated first, from main.cpp down through its includes. Only
    // then are the files saved, stopping at the first stream that fails, and the structure file is
    // written last.
    bool write(const std::string& structurePath)
    {
        writeFile(0, files[0].node);
        for (const File& file : files) {
            // Binary mode keeps each line ending a single '\n' on every platform, so the columns
            // and lines the structure names match the saved text.
            std::ofstream out(file.name, std::ios::binary);
            for (const std::string& line : file.lines)
                out << line << '\n';
            if (!out)
                return false;
        }
        return xml_write(files[0].node, xml_syntax_root, structurePath.c_str(), false, nullptr, 0,
                         false);
    }

private:
    // One generated file: its path, whether it is a fragment, the indices in files of the files it
    // includes (in order), its text lines, and its include-tree node. That node is set for
    // main.cpp in the constructor and for the others when include() writes their directive.
    struct File
    {
        explicit File(std::string name, bool fragment = false)
            : name(std::move(name)), fragment(fragment)
        {
        }
        std::string name;
        bool fragment = false;
        std::vector<size_t> includes;
        std::vector<std::string> lines;
        xml_file_node_s* node = nullptr;
    };

    // Appends a line of text to the file being written; answers its number.
    int line(const std::string& text)
    {
        current->lines.push_back(text);
        return static_cast<int>(current->lines.size());
    }
    // The length of 1-based line at, which is also its last column, so closing at width(at) ends
    // an element on the line's last character.
    int width(int at) const
    {
        return static_cast<int>(current->lines[static_cast<size_t>(at) - 1].size());
    }
    // "int name;" at the column, as a declarator holding its identifier.
    void declarator(int at, int column, size_t nameLength)
    {
        // For column 1 and name v0 in "int v0;", the name spans columns 5 to 1 + 3 + 2 = 6, and
        // the declarator spans the same columns.
        int end = column + 3 + static_cast<int>(nameLength);
        open(XML_INIT_DECLARATOR, at, column + 4);
        leaf(XML_IDENTIFIER, at, column + 4, end);
        close(XML_INIT_DECLARATOR, at, end);
    }

    void writeFile(size_t index, xml_file_node_s* holder)
    {
        // The including file is remembered so that, after a nested include returns, the outer
        // file's text and node are current again; for main.cpp it is null.
        File* includer = current;
        current = &files[index];
        file = current->node;
        for (int d = 0; d < declarations; ++d) {
            // Includes are written halfway through, so this file's declarations surround those of
            // its includes; with zero declarations the loop never runs and no include is written.
            if (d == declarations / 2)
                writeIncludes(index, holder);
            // A fragment holds only members; other files cycle through variable, function and
            // class by d modulo 3.
            if (current->fragment)
                writeMember(d);
            else if (d % 3 == 0)
                writeVariable(d);
            else if (d % 3 == 1)
                writeFunction(d);
            else
                writeClass(d, {});
        }
        current = includer;
        file = includer ? includer->node : nullptr;
    }

    // The directive for the included file, then the file itself.
    void include(size_t included, xml_file_node_s* holder)
    {
        // The directive goes into the including file's text. Next comes an include entry for the
        // including file at that line under holder, with the included file's node beneath it
        // taking the next id. The included file is written after that, with the entry as holder
        // for its own includes.
        int at = line("#include \"" + files[included].name + "\"");
        leaf(XML_INCLUDE_DIRECTIVE_QUOTED, at, 1, width(at));
        xml_file_node_s* entry = xml_add_include_file(holder, current->name.c_str(), at, 0);
        files[included].node =
            xml_add_include_file(entry, files[included].name.c_str(), -1, nextId++);
        writeFile(included, entry);
    }

    void writeIncludes(size_t index, xml_file_node_s* holder)
    {
        // Plain headers are included at once, each with its own directive. All of this file's
        // fragments then go into one class generated for them, so their members fall inside its
        // member specification.
        std::vector<size_t> fragments;
        for (size_t included : files[index].includes) {
            if (files[included].fragment)
                fragments.push_back(included);
            else
                include(included, holder);
        }
        if (!fragments.empty())
            writeClass(-1, fragments, holder);
    }

    void writeVariable(int d)
    {
        std::string name = "v" + std::to_string(d);
        int at = line("int " + name + ";");
        // The declaration runs from column 1 to the semicolon, the line's last column.
        open(XML_SIMPLE_DECLARATION, at, 1);
        declarator(at, 1, name.size());
        close(XML_SIMPLE_DECLARATION, at, width(at));
    }

    // int fN(int a)
    // {
    //     return a + N;
    // }
    void writeFunction(int d)
    {
        std::string name = "f" + std::to_string(d);
        int head = line("int " + name + "(int a)");
        open(XML_SIMPLE_DECLARATION, head, 1, "function_definition");
        // For f4, the name fills columns 5 to 6 and the '(' is column 7. The parameter runs from
        // column 8 to the 'a' just before ')', and the clause ends at the ')', the line's last
        // column.
        int nameEnd = 4 + static_cast<int>(name.size());
        leaf(XML_IDENTIFIER, head, 5, nameEnd);
        open(XML_PARAMETER_DECLARATION_CLAUSE, head, nameEnd + 1);
        leaf(XML_PARAMETER_DECLARATION, head, nameEnd + 2, width(head) - 1);
        close(XML_PARAMETER_DECLARATION_CLAUSE, head, width(head));
        writeBody("    return a + " + std::to_string(d) + ";", "}");
        // Closed on the "}" line that writeBody wrote last, at column 1.
        close(XML_SIMPLE_DECLARATION, static_cast<int>(current->lines.size()), 1);
    }

    // A braced body holding one return statement, up to its closing line.
    void writeBody(const std::string& statement, const std::string& closing)
    {
        // The opening brace sits in the same column as the closing one: closing "    }" gives "
        // {" with indent 5, and closing "}" gives "{" with indent 1.
        int brace = line(std::string(closing.size() - 1, ' ') + "{");
        int indent = static_cast<int>(closing.size());
        open(XML_FUNCTION_BODY, brace, indent);
        open(XML_COMPOUND_STATEMENT, brace, indent);
        int at = line(statement);
        // First non-blank column, 1-based: "    return a + 3;" gives 5, and the jump statement
        // runs from there to the ';'.
        int first = static_cast<int>(statement.find_first_not_of(' ')) + 1;
        open(XML_STATEMENT, at, first);
        leaf(XML_JUMP_STATEMENT, at, first, width(at));
        close(XML_STATEMENT, at, width(at));
        int last = line(closing);
        close(XML_COMPOUND_STATEMENT, last, indent);
        close(XML_FUNCTION_BODY, last, indent);
    }

    void writeMember(int d)
    {
        std::string name = "m" + std::to_string(d);
        // Members are indented four spaces, so the declaration and its declarator start at column
        // 5.
        int at = line("    int " + name + ";");
        open(XML_MEMBER_DECLARATION, at, 5);
        xml_add_cursor_attr("access", "public");
        declarator(at, 5, name.size());
        close(XML_MEMBER_DECLARATION, at, width(at));
    }

    // class CN
    // {
    // public:
    //     int m0;          and the fragments included here
    //     int get() const
    //     {
    //         return m0;
    //     }
    // };
    void writeClass(int d, const std::vector<size_t>& fragments, xml_file_node_s* holder = nullptr)
    {
        // A class made for fragments has d < 0 and is named after nextId, the id its first
        // fragment's node will take, since nothing advances nextId before that include.
        std::string name = "C" + std::to_string(d < 0 ? nextId : d);
        int head = line("class " + name);
        open(XML_SIMPLE_DECLARATION, head, 1, "class");
        open(XML_CLASS_HEAD, head, 1);
        // The class name starts at column 7, after "class ".
        open(XML_CLASS_NAME, head, 7);
        leaf(XML_IDENTIFIER, head, 7, width(head));
        close(XML_CLASS_NAME, head, width(head));
        close(XML_CLASS_HEAD, head, width(head));
        open(XML_MEMBER_SPECIFICATION, line("{"), 1);
        // The "public:" line gets no element of its own; each member carries its access as an
        // attribute instead.
        line("public:");
        writeMember(0);
        for (size_t fragment : fragments)
            include(fragment, holder);
        int get = line("    int get() const");
        open(XML_MEMBER_DECLARATION, get, 5, "function_definition");
        xml_add_cursor_attr("access", "public");
        // Columns 9 to 11 of "    int get() const" hold get.
        leaf(XML_IDENTIFIER, get, 9, 11);
        writeBody("        return m0;", "    }");
        close(XML_MEMBER_DECLARATION, static_cast<int>(current->lines.size()), 5);
        int last = line("};");
        // The member specification closes on the '}' at column 1, and the declaration closes on
        // the ';' at column 2.
        close(XML_MEMBER_SPECIFICATION, last, 1);
        close(XML_SIMPLE_DECLARATION, last, 2);
    }

    const int declarations;
    std::vector<File> files;
    File* current = nullptr;
    int nextId = 2;
};

} // namespace

std::string writeGeneratedUnit(const std::string& directory, int headers, int declarations)
{
    const std::string structurePath = directory + "/structure.xml";
    // The writer is a temporary, so its trees are freed once write returns; an empty answer tells
    // the caller that some file or the structure could not be written.
    return UnitWriter(directory, headers, declarations).write(structurePath) ? structurePath : "";
}
