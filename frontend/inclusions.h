#ifndef RAVO_FRONTEND_INCLUSIONS_H
#define RAVO_FRONTEND_INCLUSIONS_H

#include "preprocessing.h"
#include "sourcefiles.h"

#include <unordered_map>
#include <utility>
#include <vector>

struct xml_file_node_s;

// The include tree. Every entered file is an "instance": the main file, or one entering of a
// header. Clang tells instances apart by where their range starts in its location space; that
// start is known exactly for the main file and for every instance that includes something;
// the starts that elements name place the rest, in order.
class feIncludeTree
{
public:
    feIncludeTree(CXTranslationUnit unit, feSourceFiles& files);

    // Builds the tree through the tree module (root id 1, leaves numbered from 2 in order).
    // The instances that the elements and directives name place those of unknown start.
    xml_file_node_s* build(const std::vector<feDirective>& directives, const feItemList& items);

    // Every file that clang entered, each once, the main file first.
    std::vector<CXFile> enteredFiles() const;
    // The node of the instance that starts at 'instance', or null when it is not in the tree.
    xml_file_node_s* nodeOf(CXFile file, unsigned instance) const;
    // Every node that stands for a source file, with its file: the root first, then the
    // leaves of entered headers in id order.
    const std::vector<std::pair<xml_file_node_s*, CXFile>>& fileNodes() const { return nodes; }
    // The leaf of the header that the directive (an index into the list given to build)
    // entered, or null.
    xml_file_node_s* enteredBy(size_t directive) const
    {
        auto found = entries.find(directive);
        return found == entries.end() ? nullptr : found->second;
    }

private:
    struct Instance
    {
        CXFile file;
        unsigned start = 0;      // 0 until known
        unsigned directive = 0;  // raw location of the including directive's file name
        unsigned includer = 0;   // raw start of the including instance
        int includerLine = 0;    // the directive's line there
        unsigned lo = 0, hi = 0; // bounds on start from the instances made before and after
        xml_file_node_s* node = nullptr;
    };

    static void onInclusion(CXFile file, CXSourceLocation* stack, unsigned depth,
                            CXClientData data);
    void learnStarts();
    void placeObserved(const feItemList& items, const std::vector<feDirective>& directives);
    void assignUnknown(const std::vector<int>& ofFile, std::vector<unsigned>& starts);
    xml_file_node_s* buildNodes(const std::vector<feDirective>& directives);
    int instanceAt(unsigned start) const;

    feSourceFiles& files;
    std::vector<Instance> instances; // [0] is the main file, then in the order clang made them
    std::vector<std::pair<unsigned, unsigned>> parentLinks; // (instance, raw of its directive)
    std::unordered_map<unsigned, int> byStart;
    std::vector<std::pair<xml_file_node_s*, CXFile>> nodes;
    std::unordered_map<size_t, xml_file_node_s*> entries; // directive -> leaf it entered
};

#endif
