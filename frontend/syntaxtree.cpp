#include "syntaxtree.h"

#include "comments.h"
#include "trees/xmlstream.h"

#include <algorithm>
#include <unordered_map>

namespace {

// Sorts values made of a few sorted runs, as a file's elements are (the walk makes them
// nearly in order, the directives, macro uses and comments each in order): the runs are
// merged pairwise, which costs time linear in the values per round.
template <typename T, typename Less> void sortRuns(std::vector<T>& values, Less less)
{
    std::vector<size_t> bounds{0};
    for (size_t i = 1; i < values.size(); ++i)
        if (less(values[i], values[i - 1]))
            bounds.push_back(i);
    bounds.push_back(values.size());
    if (bounds.size() <= 2)
        return;
    std::vector<T> merged(values.size());
    while (bounds.size() > 2) {
        std::vector<size_t> next{0};
        for (size_t run = 0; run + 1 < bounds.size(); run += 2) {
            size_t middle = bounds[run + 1];
            size_t end = run + 2 < bounds.size() ? bounds[run + 2] : middle;
            std::merge(values.begin() + static_cast<long>(bounds[run]),
                       values.begin() + static_cast<long>(middle),
                       values.begin() + static_cast<long>(middle),
                       values.begin() + static_cast<long>(end),
                       merged.begin() + static_cast<long>(bounds[run]), less);
            next.push_back(end);
        }
        values.swap(merged);
        bounds.swap(next);
    }
}

// Writes the elements of the source files, nested by containment. A header's elements stand
// where it is included: after its directive, inside the elements that hold the directive.
class feNester
{
public:
    feNester(const feItemList& items, feSourceFiles& files, xml_stream& stream)
        : items(items), files(files), stream(stream)
    {
    }

    // The elements of one source file, sorted here into the order of nesting.
    void addFile(xml_file_node_s* node, CXFile file, std::vector<int>& order);
    // The header that the element of an include directive entered.
    void addEntry(int directive, xml_file_node_s* header) { entries[directive] = header; }
    // Writes the main file's elements, every header where it is included, and below the
    // syntax root the headers whose directive was left out.
    void run(const std::vector<std::pair<xml_file_node_s*, CXFile>>& fileNodes);
    long dropped = 0; // elements left out for being nested too deep

private:
    struct Source
    {
        CXFile file;
        std::vector<int> order;
        bool written = false;
    };

    // Nests one file's elements under the cursor, which lies 'depth' levels deep.
    void nest(xml_file_node_s* node, size_t depth);
    bool contains(int outer, int inner) const;
    void open(int item, xml_file_node_s* node, feSourceFile& file);
    void close(std::vector<int>& stack, size_t depth);

    const feItemList& items;
    feSourceFiles& files;
    xml_stream& stream;
    std::unordered_map<xml_file_node_s*, Source> sources;
    std::unordered_map<int, xml_file_node_s*> entries;
    enum class LeftOut : unsigned char
    {
        no,
        misplaced, // overlapping another element, or a duplicate of its extent
        tooDeep
    };
    std::vector<LeftOut> leftOut; // by item
};

void feNester::addFile(xml_file_node_s* node, CXFile file, std::vector<int>& order)
{
    // Sorted by start, longer first, then in the order made (parents before their children).
    // The keys are copied out side by side: the sort then does not jump about the items.
    struct Key
    {
        unsigned start, end;
        int item;
    };
    std::vector<Key> keys;
    keys.reserve(order.size());
    for (int item : order) {
        const feSpan& span = items[static_cast<size_t>(item)].span;
        keys.push_back({span.start, span.end, item});
    }
    sortRuns(keys, [](const Key& a, const Key& b) {
        if (a.start != b.start)
            return a.start < b.start;
        if (a.end != b.end)
            return a.end > b.end;
        return a.item < b.item;
    });
    for (size_t i = 0; i < keys.size(); ++i)
        order[i] = keys[i].item;
    Source& source = sources[node];
    source.file = file;
    source.order.swap(order);
}

void feNester::run(const std::vector<std::pair<xml_file_node_s*, CXFile>>& fileNodes)
{
    leftOut.assign(items.size(), LeftOut::no);
    for (const auto& source : fileNodes)
        nest(source.first, 0);
}

bool feNester::contains(int outer, int inner) const
{
    const feSpan& a = items[static_cast<size_t>(outer)].span;
    const feSpan& b = items[static_cast<size_t>(inner)].span;
    return a.start <= b.start && b.end <= a.end;
}

void feNester::nest(xml_file_node_s* node, size_t depth)
{
    auto found = sources.find(node);
    if (found == sources.end() || found->second.written)
        return;
    Source& source = found->second;
    source.written = true;
    feSourceFile& file = files.get(source.file);
    std::vector<int> stack;
    for (int item : source.order) {
        const feItem& element = items[static_cast<size_t>(item)];
        // What is made under a left-out element is left out with it: it would land in
        // another element's place.
        LeftOut parentLeftOut =
            element.parent >= 0 ? leftOut[static_cast<size_t>(element.parent)] : LeftOut::no;
        if (!element.decoration && parentLeftOut != LeftOut::no) {
            leftOut[static_cast<size_t>(item)] = parentLeftOut;
            dropped += parentLeftOut == LeftOut::tooDeep;
            continue;
        }
        bool overlaps = false;
        while (!stack.empty() && !contains(stack.back(), item)) {
            // Starting inside an element and ending after it, it fits nowhere.
            overlaps = element.span.start < items[static_cast<size_t>(stack.back())].span.end;
            if (overlaps)
                break;
            close(stack, depth);
        }
        // Equal extents nest only parent into child; unrelated ones would be siblings with
        // the same position, of which the reader keeps the first.
        bool duplicate = false;
        if (!overlaps && !stack.empty() && !element.decoration) {
            const feSpan& outer = items[static_cast<size_t>(stack.back())].span;
            duplicate = element.span.start == outer.start && element.span.end == outer.end &&
                        !isAncestor(items, stack.back(), item);
        }
        bool tooDeep = depth + stack.size() >= static_cast<size_t>(feMaxDepth);
        if (overlaps || duplicate || tooDeep) {
            bool forDepth = !overlaps && !duplicate;
            leftOut[static_cast<size_t>(item)] = forDepth ? LeftOut::tooDeep : LeftOut::misplaced;
            dropped += forDepth;
            continue;
        }
        open(item, node, file);
        stack.push_back(item);
    }
    while (!stack.empty())
        close(stack, depth);
}

void feNester::open(int item, xml_file_node_s* node, feSourceFile& file)
{
    const feItem& element = items[static_cast<size_t>(item)];
    int startLine, startColumn, endLine, endColumn;
    // The last byte: the end column is inclusive.
    file.extent(element.span.start, element.span.end - 1, startLine, startColumn, endLine,
                endColumn);
    stream.open(element.type, node, startLine, startColumn, endLine, endColumn);
    if (element.typeAttr)
        stream.attribute("type", element.typeAttr);
    if (element.access)
        stream.attribute("access", element.access);
}

// Closes the innermost open element; after an include directive, the header it entered
// follows inside the directive's parent.
void feNester::close(std::vector<int>& stack, size_t depth)
{
    int item = stack.back();
    stack.pop_back();
    const feItem& element = items[static_cast<size_t>(item)];
    stream.close();
    if (element.type != XML_INCLUDE_DIRECTIVE_ANGLED &&
        element.type != XML_INCLUDE_DIRECTIVE_QUOTED)
        return; // only directives enter headers
    auto header = entries.find(item);
    if (header != entries.end())
        nest(header->second, depth + stack.size());
}

// A construct that starts with a macro's use comes from that use: when it ends inside the
// use (in a macro argument), it is taken to cover the whole use, so that the macro call nests
// inside it and not around it.
void coverMacroUses(feItemList& items, const std::vector<int>& order)
{
    std::unordered_map<unsigned, unsigned> useEnds;
    for (int index : order) {
        const feItem& item = items[static_cast<size_t>(index)];
        if (item.type == XML_MACRO_CALL) {
            unsigned& end = useEnds[item.span.start];
            end = std::max(end, item.span.end);
        }
    }
    for (int index : order) {
        feItem& item = items[static_cast<size_t>(index)];
        if (!item.span.macroStart || item.decoration)
            continue;
        auto use = useEnds.find(item.span.start);
        if (use != useEnds.end() && use->second > item.span.end)
            item.span.end = use->second;
    }
}

} // namespace

long writeSyntaxTree(feItemList& items, feIncludeTree& includes, feSourceFiles& files,
                     feCommentScan& comments, const std::vector<feDirective>& directives,
                     bool mainFileOnly, xml_stream& stream)
{
    // Elements come in runs of one inclusion: each run looks its node up once.
    std::unordered_map<xml_file_node_s*, std::vector<int>> byNode;
    CXFile runFile = nullptr;
    unsigned runInstance = 0;
    std::vector<int>* run = nullptr;
    for (size_t i = 0; i < items.size(); ++i) {
        const feSpan& span = items[i].span;
        if (i == 0 || span.file != runFile || span.instance != runInstance) {
            runFile = span.file;
            runInstance = span.instance;
            xml_file_node_s* node = includes.nodeOf(runFile, runInstance);
            run = node ? &byNode[node] : nullptr;
        }
        if (run)
            run->push_back(static_cast<int>(i));
    }
    feNester nester(items, files, stream);
    for (const auto& source : includes.fileNodes()) {
        std::vector<int>& order = byNode[source.first];
        for (const feComment& comment : comments.of(source.second)) {
            feSpan span;
            span.file = source.second;
            span.start = comment.start;
            span.end = comment.end;
            int item =
                addItem(items, comment.block ? XML_BLOCK_COMMENT : XML_LINE_COMMENT, span, -1);
            items[static_cast<size_t>(item)].decoration = true;
            order.push_back(item);
        }
        coverMacroUses(items, order);
        nester.addFile(source.first, source.second, order);
        if (mainFileOnly)
            break;
    }
    for (size_t i = 0; i < directives.size(); ++i)
        if (xml_file_node_s* header = includes.enteredBy(i))
            nester.addEntry(directives[i].item, header);

    nester.run(includes.fileNodes());
    return nester.dropped;
}
