/*
 * Runs gccfe as a child process in a scratch directory and checks the structure file it leaves
 * there. The GccfeRun constructor works in order: prepare, start, wait, read the error log, then
 * load the file if it exists. Loading counts faults in a libxml stream over the raw XML first; the
 * program's reader then builds the trees that outline prints, each node beside its squeezed source
 * text.
 */
#include "gccferun.h"

#include "pipeline/childprocess.h"

#include <gtest/gtest.h>

#include "formats/structurereader.h"
#include "formats/xmllibrary.h"

#include <libxml/xmlreader.h>

#include <algorithm>
#include <map>

#include <cstdlib>
#include <cstring>

std::string frontendFixture(const std::string& name)
{
    // The environment variable, when set, overrides the compiled-in RAVO_FIXTURES root.
    const char* root = std::getenv("RAVO_FIXTURES");
    return std::string(root ? root : RAVO_FIXTURES) + "/frontend/" + name;
}

StructureFile::~StructureFile()
{
    // Null when load failed or never ran; copying is deleted, so data is deleted once.
    delete data;
}

namespace {

std::string attribute(xmlTextReaderPtr reader, const char* name)
{
    xmlChar* value = xmlTextReaderGetAttribute(reader, reinterpret_cast<const xmlChar*>(name));
    std::string text = value ? reinterpret_cast<char*>(value) : "";
    xmlFree(value);
    return text;
}

// Streams the file's syntax elements, comparing each with its previous sibling.
void countRawFaults(const std::string& path, StructureFile& file)
{
    initXmlLibrary();
    xmlTextReaderPtr reader = xmlNewTextReaderFilename(path.c_str());
    // An unreadable file leaves every count at zero, and the reader's load then reports it.
    if (!reader)
        return;
    int syntaxDepth = -1;
    std::vector<std::string> previous; // loc and fid of the last element seen per depth
    while (xmlTextReaderRead(reader) == 1) {
        int type = xmlTextReaderNodeType(reader);
        const char* name = reinterpret_cast<const char*>(xmlTextReaderConstName(reader));
        int depth = xmlTextReaderDepth(reader);
        if (type == XML_READER_TYPE_ELEMENT && std::strcmp(name, "syntax_tree") == 0) {
            syntaxDepth = depth;
            continue;
        }
        // Only element starts strictly inside syntax_tree count; closing tags and text are
        // skipped.
        if (syntaxDepth < 0 || depth <= syntaxDepth || type != XML_READER_TYPE_ELEMENT)
            continue;
        int level = depth - syntaxDepth;
        ++file.elements;
        file.maxDepth = std::max(file.maxDepth, level);
        std::string loc = attribute(reader, "loc"), key = loc + "/" + attribute(reader, "fid");
        int sl = 0, sc = 0, el = 0, ec = 0;
        // Fields sscanf cannot read stay 0 and count as bad positions; "3:5:3:2" is bad too,
        // ending on its start line before column 5. An end column of -1 counts both as open-ended
        // and as bad.
        std::sscanf(loc.c_str(), "%d:%d:%d:%d", &sl, &sc, &el, &ec);
        file.openEnded += ec == -1;
        file.badPositions += sl < 1 || sc < 1 || el < sl || ec < 1 || (el == sl && ec < sc);
        size_t slot = static_cast<size_t>(level);
        if (previous.size() <= slot)
            previous.resize(slot + 1);
        // previous[slot] is the last element seen at this level under the same parent.
        file.sameLocSiblings += previous[slot] == key;
        previous[slot] = key;
        // Dropping deeper slots keeps this element's first child from being compared with the last
        // child of its previous sibling.
        previous.resize(slot + 1); // its children start afresh
    }
    xmlFreeTextReader(reader);
}

} // namespace

bool StructureFile::load(const std::string& path, std::string& error)
{
    countRawFaults(path, *this);
    data = qelStructureReader().read(nullptr, path.c_str(), nullptr);
    if (!data) {
        error = structureMessages.empty() ? "unreadable" : structureMessages.back();
        return false;
    }
    includeRoot = data->getIncludeRoot();
    syntaxRoot = data->getSyntaxRoot();
    return true;
}

GccfeRun::GccfeRun(const std::vector<std::string>& arguments,
                   const std::function<void(const ScratchDirectory&)>& prepare)
{
    // Runs before gccfe starts, so the generated inputs are there when it reads them.
    if (prepare)
        prepare(directory);
    std::vector<std::string> words{"gccfe"};
    words.insert(words.end(), arguments.begin(), arguments.end());
    qelChildProcess process;
    std::string error;
    // gccfe's error output lands in this file and is read back only after the wait, when it is
    // complete.
    std::string log = directory.file("error.log");
    if (!process.start(RAVO_GCCFE, words, log.c_str(), error)) {
        // exitCode stays -1 and wroteStructure false, so the run reads as failed.
        errors = error;
        return;
    }
    exitCode = process.wait();
    errors = readWholeFile(log);
    std::string path = directory.file("structure.xml");
    wroteStructure = fileExists(path);
    if (wroteStructure)
        structure.load(path, loadError);
}

void expectSoundStructure(const GccfeRun& run)
{
    // ASSERT ends the test here, so the counts are never checked for a missing or unreadable file;
    // gccfe's errors explain why.
    ASSERT_TRUE(run.wroteStructure) << run.errors;
    ASSERT_EQ(run.loadError, "") << run.errors;
    EXPECT_GT(run.structure.elements, 0);
    EXPECT_EQ(run.structure.sameLocSiblings, 0);
    EXPECT_EQ(run.structure.openEnded, 0);
    EXPECT_EQ(run.structure.badPositions, 0);
}

// Byte offset of a 1-based line and column; npos when the text has no such line.
static size_t offsetOf(const std::string& text, int line, int column)
{
    size_t at = 0;
    for (int l = 1; l < line; ++l) {
        at = text.find('\n', at);
        if (at == std::string::npos)
            return at;
        ++at;
    }
    return at + static_cast<size_t>(column - 1);
}

std::string nodeText(const std::string& source, const xml_node_s* node)
{
    size_t start = offsetOf(source, node->start_line, node->start_column);
    size_t end = offsetOf(source, node->end_line, node->end_column);
    // The end is inclusive, so it must index a byte of the source.
    if (start == std::string::npos || end == std::string::npos || end < start ||
        end >= source.size())
        return "";
    return source.substr(start, end - start + 1);
}

// The text with blanks and line ends squeezed, its middle left out when it is long: both
// ends stay visible.
static std::string squeezed(const std::string& text)
{
    std::string result;
    for (char c : text) {
        bool blank = c == ' ' || c == '\t' || c == '\n' || c == '\r';
        if (!blank)
            result += c;
        else if (!result.empty() && result.back() != ' ')
            result += ' ';
    }
    // Runs of blanks are single blanks by now; a 50-character result keeps 24 and 12 characters,
    // 41 with the " ... ", and blanks beside it are trimmed.
    if (result.size() > 40) {
        std::string head = result.substr(0, 24), tail = result.substr(result.size() - 12);
        if (head.back() == ' ')
            head.pop_back();
        if (tail.front() == ' ')
            tail.erase(0, 1);
        result = head + " ... " + tail;
    }
    return result;
}

std::string outline(const StructureFile& structure)
{
    // Each source file is read once, keyed by its file node.
    std::map<const xml_file_node_s*, std::string> texts;
    std::string lines;
    std::vector<std::pair<const xml_node_s*, int>> pending;
    // Children go on in reverse so they pop in order: parents before children, siblings in source
    // order; the root itself is not printed.
    for (int i = structure.syntaxRoot->child_count; i-- > 0;)
        pending.push_back({structure.syntaxRoot->children[i], 0});
    while (!pending.empty()) {
        const xml_node_s* node = pending.back().first;
        int depth = pending.back().second;
        pending.pop_back();
        auto text = texts.find(node->file);
        if (text == texts.end())
            text = texts.insert({node->file, readWholeFile(node->file->name)}).first;
        lines += std::string(static_cast<size_t>(depth) * 2, ' ') + xml_type_name(node->type);
        for (const char* name : {"type", "access"})
            if (const char* value = xml_get_attr(node, name))
                lines += std::string(" ") + name + "=" + value;
        if (node->file != structure.includeRoot) {
            std::string name = node->file->name;
            // With no slash, rfind's npos plus one wraps to 0, keeping the whole name.
            lines += " @" + name.substr(name.rfind('/') + 1);
        }
        lines += ": " + squeezed(nodeText(text->second, node)) + "\n";
        for (int i = node->child_count; i-- > 0;)
            pending.push_back({node->children[i], depth + 1});
    }
    return lines;
}
