#include "gccferun.h"

#include "pipeline/childprocess.h"

#include <gtest/gtest.h>

#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/tree.h>

#include <cstdlib>
#include <cstring>

std::string frontendFixture(const std::string& name)
{
    const char* root = std::getenv("RAVO_FIXTURES");
    return std::string(root ? root : RAVO_FIXTURES) + "/frontend/" + name;
}

StructureFile::~StructureFile()
{
    xml_free_tree(syntaxRoot);
    xml_free_file_tree(includeRoot);
}

static std::string attribute(xmlNode* element, const char* name)
{
    xmlChar* value = xmlGetProp(element, reinterpret_cast<const xmlChar*>(name));
    std::string text = value ? reinterpret_cast<char*>(value) : "";
    xmlFree(value);
    return text;
}

static bool isElement(xmlNode* node, const char* name)
{
    return node && node->type == XML_ELEMENT_NODE &&
           (!name || std::strcmp(reinterpret_cast<const char*>(node->name), name) == 0);
}

static xmlNode* firstElement(xmlNode* node)
{
    while (node && node->type != XML_ELEMENT_NODE)
        node = node->next;
    return node;
}

static void loadIncludeTree(xmlNode* file, xml_file_node_s*& root)
{
    root = xml_new_file_root(attribute(file, "name").c_str(),
                             std::atoi(attribute(file, "id").c_str()));
    std::vector<std::pair<xmlNode*, xml_file_node_s*>> pending{{file, root}};
    while (!pending.empty()) {
        auto [element, node] = pending.back();
        pending.pop_back();
        for (xmlNode* child = firstElement(element->children); child;
             child = firstElement(child->next)) {
            std::string line = attribute(child, "line");
            xml_file_node_s* added = xml_add_include_file(
                node, attribute(child, "name").c_str(), line.empty() ? -1 : std::atoi(line.c_str()),
                std::atoi(attribute(child, "id").c_str()));
            pending.push_back({child, added});
        }
    }
}

bool StructureFile::load(const std::string& path, std::string& error)
{
    xmlParserMaxDepth = 100000; // a long else-if chain nests deeper than the default 256
    xmlDoc* document = xmlReadFile(path.c_str(), nullptr, XML_PARSE_NONET);
    if (!document) {
        error = "not well-formed XML";
        return false;
    }
    xmlNode* top = xmlDocGetRootElement(document);
    xmlNode* includeTree = isElement(top, "gccxml_struct") ? firstElement(top->children) : nullptr;
    xmlNode* syntaxTree = includeTree ? firstElement(includeTree->next) : nullptr;
    xmlNode* mainFile = includeTree ? firstElement(includeTree->children) : nullptr;
    if (!isElement(includeTree, "include_tree") || !isElement(syntaxTree, "syntax_tree") ||
        !isElement(mainFile, "file") || !firstElement(syntaxTree->children)) {
        xmlFreeDoc(document);
        error = "not the structure format";
        return false;
    }
    loadIncludeTree(mainFile, includeRoot);
    xml_init();
    syntaxRoot = xml_syntax_root;
    syntaxRoot->file = includeRoot;
    syntaxRoot->file_name = includeRoot->name;

    // Elements to open, with a null entry marking where the element above them closes.
    struct Step
    {
        xmlNode* element;
        int depth;
    };
    std::vector<Step> steps;
    std::vector<int> endLines, endColumns;
    for (xmlNode* child = firstElement(syntaxTree->children); child;
         child = firstElement(child->next))
        steps.push_back({child, 1});
    std::reverse(steps.begin(), steps.end());
    std::vector<xmlNode*> open;
    while (!steps.empty()) {
        Step step = steps.back();
        steps.pop_back();
        if (!step.element) {
            xml_loc_s end{endLines.back(), endColumns.back(), nullptr};
            xml_pop_node(xml_cursor->type, &end, 0);
            endLines.pop_back();
            endColumns.pop_back();
            continue;
        }
        xmlNode* element = step.element;
        ++elements;
        maxDepth = std::max(maxDepth, step.depth);
        int sl = 0, sc = 0, el = 0, ec = 0;
        std::sscanf(attribute(element, "loc").c_str(), "%d:%d:%d:%d", &sl, &sc, &el, &ec);
        if (ec == -1)
            ++openEnded;
        if (sl < 1 || sc < 1 || el < sl || ec < 1 || (el == sl && ec < sc))
            ++badPositions;
        xmlNode* before = element->prev;
        while (before && before->type != XML_ELEMENT_NODE)
            before = before->prev;
        if (before && attribute(before, "loc") == attribute(element, "loc") &&
            attribute(before, "fid") == attribute(element, "fid"))
            ++sameLocSiblings;
        std::string fid = attribute(element, "fid");
        xml_file_node_s* file =
            fid.empty() ? xml_cursor->file : xml_find_file(includeRoot, std::atoi(fid.c_str()));
        xml_loc_s start{sl, sc, file ? file->name : nullptr};
        xml_push_node(xml_type_of_name(reinterpret_cast<const char*>(element->name)), &start, file);
        for (xmlAttr* attr = element->properties; attr; attr = attr->next) {
            const char* name = reinterpret_cast<const char*>(attr->name);
            if (std::strcmp(name, "loc") != 0 && std::strcmp(name, "fid") != 0)
                xml_add_cursor_attr(name, attribute(element, name).c_str());
        }
        endLines.push_back(el);
        endColumns.push_back(ec);
        steps.push_back({nullptr, 0});
        std::vector<xmlNode*> children;
        for (xmlNode* child = firstElement(element->children); child;
             child = firstElement(child->next))
            children.push_back(child);
        for (size_t i = children.size(); i-- > 0;)
            steps.push_back({children[i], step.depth + 1});
    }
    xmlFreeDoc(document);
    return true;
}

GccfeRun::GccfeRun(const std::vector<std::string>& arguments,
                   const std::function<void(const ScratchDirectory&)>& prepare)
{
    if (prepare)
        prepare(directory);
    std::vector<std::string> words{"gccfe"};
    words.insert(words.end(), arguments.begin(), arguments.end());
    qelChildProcess process;
    std::string error;
    std::string log = directory.file("error.log");
    if (!process.start(RAVO_GCCFE, words, log.c_str(), error)) {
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
    if (start == std::string::npos || end == std::string::npos || end < start ||
        end >= source.size())
        return "";
    return source.substr(start, end - start + 1);
}
