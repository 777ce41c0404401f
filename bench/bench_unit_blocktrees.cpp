// Building and computing the extents of every file's block tree of a parsed translation unit,
// against reading its structure file (the anchor): at most half as long, on the unit of a file
// that includes <wx/wx.h> (parsed with the gccfe built beside this program, with the flags of
// `wx-config --cxxflags`) and on generated units of 500 to 4,000 headers whose files
// interleave at the top level and inside class bodies, where the ratio must stay flat.
// Medians of interleaved rounds.
//
//   bench_unit_blocktrees [rounds]   (default 3)
#include "benchdirectory.h"
#include "benchtiming.h"
#include "unit_generator.h"

#include "blocktree.h"
#include "blocktreestarts.h"
#include "categories.h"
#include "colorprofile.h"
#include "formats/structurereader.h"
#include "syntaxdata.h"
#include "textbuffer.h"
#include "trees/xmlrep.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

struct Figures
{
    size_t files = 0; // with syntax
    long nodes = 0;
    int topLevel = 0;
    double read = 0;
    double build = 0;
    bool ok = false;
};

// The files of the include tree that hold syntax, in tree order.
std::vector<const xml_file_node_s*> filesWithSyntax(const xml_file_node_s* root)
{
    std::vector<const xml_file_node_s*> files;
    std::vector<const xml_file_node_s*> pending{root};
    while (!pending.empty()) {
        const xml_file_node_s* file = pending.back();
        pending.pop_back();
        if (file->first_node)
            files.push_back(file);
        for (int i = file->child_count - 1; i >= 0; --i)
            pending.push_back(file->children[i]);
    }
    return files;
}

long countNodes(const xml_node_s* root)
{
    long count = 0;
    std::vector<const xml_node_s*> pending{root};
    while (!pending.empty()) {
        const xml_node_s* node = pending.back();
        pending.pop_back();
        ++count;
        for (int i = 0; i < node->child_count; ++i)
            pending.push_back(node->children[i]);
    }
    return count - 1; // not the root
}

std::unique_ptr<qelSyntaxData> readStructure(const std::string& path)
{
    return std::unique_ptr<qelSyntaxData>(
        qelStructureReader().read(nullptr, path.c_str(), nullptr));
}

Figures measure(const std::string& structurePath, int rounds)
{
    Figures figures;
    std::unique_ptr<qelSyntaxData> unit = readStructure(structurePath);
    if (!unit)
        return figures;
    const std::vector<const xml_file_node_s*> files = filesWithSyntax(unit->getIncludeRoot());
    std::vector<std::unique_ptr<qelTextBuffer>> texts;
    for (const xml_file_node_s* file : files) {
        texts.emplace_back(unit->getSourceOrigin().loadSource(file->name));
        if (!texts.back())
            texts.back() = std::make_unique<qelTextBuffer>();
    }

    qelColorProfile profile;
    std::unique_ptr<qelSyntaxData> again;
    std::vector<std::unique_ptr<qelBlockTree>> trees;
    std::vector<double> medians = interleavedMedians(
        rounds, {[&] { again = readStructure(structurePath); },
                 [&] {
                     // Everything a unit needs before its columns open, its index included.
                     qelBlockTreeStarts starts(unit->getIncludeRoot());
                     for (size_t i = 0; i < files.size(); ++i) {
                         trees.push_back(std::make_unique<qelBlockTree>(profile));
                         trees.back()->build(files[i], starts);
                         trees.back()->computeExtents(texts[i].get());
                     }
                 },
                 [&] { // not measured: freeing what the two steps made
                     again.reset();
                     trees.clear();
                 }});
    figures.files = files.size();
    figures.nodes = countNodes(unit->getSyntaxRoot());
    figures.topLevel = unit->getSyntaxRoot()->child_count;
    figures.read = medians[0];
    figures.build = medians[1];
    figures.ok = true;
    return figures;
}

bool report(const char* name, const Figures& figures, int rounds)
{
    if (!figures.ok) {
        std::printf("%-22s could not be read\n", name);
        return false;
    }
    double ratio = figures.build / figures.read;
    std::printf("%-22s %4zu files with syntax, %8ld nodes, %6d top-level    "
                "every block tree: %8.1f ms    anchor, structure reader: %8.1f ms    "
                "ratio %.3f (budget 0.5)    medians of %d rounds\n",
                name, figures.files, figures.nodes, figures.topLevel, figures.build * 1e3,
                figures.read * 1e3, ratio, rounds);
    return ratio <= 0.5;
}

// The first line a command prints.
std::string outputOf(const char* command)
{
    std::string text;
    if (std::FILE* pipe = popen(command, "r")) {
        char buffer[4096];
        while (std::fgets(buffer, sizeof buffer, pipe))
            text += buffer;
        pclose(pipe);
    }
    return text.substr(0, text.find('\n'));
}

// Parses a file that includes <wx/wx.h> with gccfe in the directory; answers the structure
// file's path, or "" when gccfe wrote none.
std::string parseWxUnit(const std::string& directory)
{
    std::string flags = outputOf("wx-config --cxxflags");
    if (flags.empty())
        return "";
    std::ofstream(directory + "/wx.cpp") << "#include <wx/wx.h>\nint main() { return 0; }\n";
    // gccfe writes structure.xml into its working directory; clang's complaints, if any,
    // do not matter here.
    std::string command =
        "cd '" + directory + "' && '" RAVO_GCCFE "' " + flags + " wx.cpp 2>/dev/null";
    std::system(command.c_str());
    std::string structure = directory + "/structure.xml";
    return std::filesystem::exists(structure) ? structure : "";
}

} // namespace

int main(int argc, char** argv)
{
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    initCategories();
    const BenchDirectory directory("bench_unit_blocktrees");
    bool ok = true;

    std::string wx = parseWxUnit(directory.path);
    if (wx.empty()) {
        std::printf("<wx/wx.h> unit: gccfe wrote no structure file\n");
        ok = false;
    } else {
        ok = report("<wx/wx.h> unit", measure(wx, rounds), rounds) && ok;
    }

    for (int headers : {500, 1000, 2000, 4000}) {
        std::filesystem::path unit = directory.file(std::to_string(headers));
        std::filesystem::create_directory(unit);
        std::string structure = writeGeneratedUnit(unit, headers, 50);
        std::string name = std::to_string(headers) + " headers x 50";
        ok = report(name.c_str(), structure.empty() ? Figures{} : measure(structure, rounds),
                    rounds) &&
             ok;
        std::filesystem::remove_all(unit);
    }
    std::printf("%s\n", ok ? "within budget" : "OVER BUDGET");
    return ok ? 0 : 2;
}
