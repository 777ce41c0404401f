#ifndef RAVO_BENCH_SOURCE_BUILDER_H
#define RAVO_BENCH_SOURCE_BUILDER_H

#include "syntaxcursor.h"

#include "trees/xmlrep.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

// Writes lines of source and opens and closes the syntax nodes that cover them.
class SourceBuilder : public SyntaxCursor
{
public:
    explicit SourceBuilder(const std::string& path)
    {
        file = xml_new_file_root(path.c_str(), 1);
        xml_init();
        xml_syntax_root->file = file;
    }

    // Appends a line; returns its number.
    int line(const std::string& text)
    {
        source += text;
        source += '\n';
        return ++lines;
    }

    // Writes the source and its structure file, then frees the trees; exits when the
    // structure file cannot be written.
    void save(const std::string& sourcePath, const std::string& structurePath)
    {
        std::ofstream(sourcePath, std::ios::binary) << source;
        if (!xml_write(file, xml_syntax_root, structurePath.c_str(), false, nullptr, 0, false)) {
            std::fprintf(stderr, "cannot write %s\n", structurePath.c_str());
            std::exit(1);
        }
        xml_free_tree(xml_syntax_root);
        xml_free_file_tree(file);
        xml_syntax_root = nullptr;
        xml_include_root = nullptr;
        xml_cursor = nullptr;
    }

    std::string source;
    int lines = 0;
};

#endif
