/*
 * Builds the include tree for the xml output from libclang's inclusion list and the directives
 * seen in the parse. The constructor records one Instance for each entry into a file, with index 0
 * for the main file. build then finds each instance's start, matches starts seen on items and
 * directives that no instance claims, and creates the nodes depth first. byStart maps a start to
 * an instance index, so nodeOf only answers after build.
 */
#include "inclusions.h"

#include "trees/xmlrep.h"

#include <algorithm>
#include <climits>
#include <unordered_set>

static unsigned long long placeKey(unsigned start, int line)
{
    return (static_cast<unsigned long long>(start) << 32) | static_cast<unsigned>(line);
}

feIncludeTree::feIncludeTree(CXTranslationUnit unit, feSourceFiles& files) : files(files)
{
    // Slot 0 stands for the main file; its file is filled in when the callback reports depth 0.
    instances.push_back({});
    clang_getInclusions(unit, onInclusion, this);
}

// Called once for each file entered. stack[0] is the directive that included file, and from depth
// 2 on, stack[1] is the directive that included its includer.
void feIncludeTree::onInclusion(CXFile file, CXSourceLocation* stack, unsigned depth,
                                CXClientData data)
{
    feIncludeTree& tree = *static_cast<feIncludeTree*>(data);
    if (depth == 0) {
        tree.instances[0].file = file;
        return;
    }
    CXFile includerFile = nullptr;
    unsigned offset = 0;
    clang_getFileLocation(stack[0], &includerFile, nullptr, nullptr, &offset);
    if (!includerFile || (stack[0].int_data & feMacroBit))
        return; // entered from the command line (-include), not from a directive
    Instance instance;
    instance.file = file;
    // directive is the encoded location of the #include, and subtracting its offset in the
    // includer gives the includer instance's start: 5000 at offset 120 gives 4880.
    instance.directive = stack[0].int_data;
    instance.includer = stack[0].int_data - offset;
    int column = 0;
    tree.files.get(includerFile).position(offset, instance.includerLine, column);
    // Pairs this instance's index with its includer's own directive, which learnStarts uses to
    // give the includer its exact start.
    if (depth >= 2)
        tree.parentLinks.push_back(
            {static_cast<unsigned>(tree.instances.size()), stack[1].int_data});
    tree.instances.push_back(instance);
}

// Each file once, in the order in which it was first entered.
std::vector<CXFile> feIncludeTree::enteredFiles() const
{
    std::vector<CXFile> entered;
    std::unordered_set<CXFile> seen;
    for (const Instance& instance : instances)
        if (seen.insert(instance.file).second)
            entered.push_back(instance.file);
    return entered;
}

// Exact starts: the main file's, and every instance that includes another (its child's
// directive lies in it).
void feIncludeTree::learnStarts()
{
    instances[0].start = files.mainFileStart();
    // A link's directive is the directive of the includer instance, so this map finds that
    // instance.
    std::unordered_map<unsigned, int> byDirective;
    for (size_t i = 1; i < instances.size(); ++i)
        byDirective[instances[i].directive] = static_cast<int>(i);
    for (const auto& link : parentLinks) {
        auto parent = byDirective.find(link.second);
        if (parent != byDirective.end())
            instances[static_cast<size_t>(parent->second)].start = instances[link.first].includer;
    }
    // lo is the nearest known start at or before each instance in list order, and hi is the
    // nearest known start after it. With known starts 100 at index 1 and 900 at index 4, index 2
    // gets lo 100 and hi 900.
    unsigned lo = 0;
    for (size_t i = 0; i < instances.size(); ++i) {
        if (instances[i].start) {
            byStart[instances[i].start] = static_cast<int>(i);
            lo = instances[i].start;
        }
        instances[i].lo = lo;
    }
    unsigned hi = UINT_MAX;
    for (size_t i = instances.size(); i-- > 0;) {
        instances[i].hi = hi;
        if (instances[i].start)
            hi = instances[i].start;
    }
}

// Gathers the starts on item and directive spans that byStart lacks, grouped by file, and hands
// each file's list to assignUnknown.
void feIncludeTree::placeObserved(const feItemList& items,
                                  const std::vector<feDirective>& directives)
{
    std::unordered_map<CXFile, std::vector<unsigned>> unknown;
    unsigned lastKnown = 0; // elements come in runs of one inclusion: each asks once
    auto observe = [&](const feSpan& span) {
        if (!span.instance || span.instance == lastKnown)
            return;
        if (byStart.count(span.instance))
            lastKnown = span.instance;
        else
            unknown[span.file].push_back(span.instance);
    };
    for (size_t i = 0; i < items.size(); ++i)
        observe(items[i].span);
    for (const feDirective& directive : directives)
        observe(directive.span);
    std::unordered_map<CXFile, std::vector<int>> instancesOf;
    // Instance indices for each file with unknown starts, in inclusion order.
    for (size_t i = 0; i < instances.size(); ++i)
        if (unknown.count(instances[i].file))
            instancesOf[instances[i].file].push_back(static_cast<int>(i));
    for (auto& file : unknown)
        assignUnknown(instancesOf[file.first], file.second);
}

// Starts of one file that no instance claims go, in order, to its instances of unknown start
// whose bounds admit them; what is left falls to the file's first instance.
void feIncludeTree::assignUnknown(const std::vector<int>& ofFile, std::vector<unsigned>& starts)
{
    std::sort(starts.begin(), starts.end());
    starts.erase(std::unique(starts.begin(), starts.end()), starts.end());
    std::vector<int> candidates;
    for (int index : ofFile)
        if (!instances[static_cast<size_t>(index)].start)
            candidates.push_back(index);
    int first = ofFile.empty() ? -1 : ofFile.front();
    size_t next = 0;
    for (unsigned start : starts) {
        // Skips candidates whose hi lies at or before this start. A candidate with lo 100 and hi
        // 900 takes start 500, while 950 passes on to the next candidate.
        while (next < candidates.size() && instances[candidates[next]].hi <= start)
            ++next;
        if (next < candidates.size() && instances[candidates[next]].lo < start) {
            instances[candidates[next]].start = start;
            byStart[start] = candidates[next++];
        } else if (first >= 0) {
            byStart[start] = first;
        }
    }
}

// Returns -1 when no instance has that start.
int feIncludeTree::instanceAt(unsigned start) const
{
    auto found = byStart.find(start);
    return found == byStart.end() ? -1 : found->second;
}

// The order matters: the bounds from learnStarts feed assignUnknown, and buildNodes looks up
// directives through the byStart that both of them fill.
xml_file_node_s* feIncludeTree::build(const std::vector<feDirective>& directives,
                                      const feItemList& items)
{
    learnStarts();
    placeObserved(items, directives);
    return buildNodes(directives);
}

// Each directive of an instance becomes an entry (the including file and the line) whose
// first child is the leaf of the included file, followed by the entries of that file's own
// directives when clang entered it there. Depth first, with an explicit stack.
xml_file_node_s* feIncludeTree::buildNodes(const std::vector<feDirective>& directives)
{
    // Directives whose start maps to no instance are left out of the tree.
    std::vector<std::vector<size_t>> byInstance(instances.size());
    for (size_t i = 0; i < directives.size(); ++i) {
        int instance = instanceAt(directives[i].span.instance);
        if (instance >= 0)
            byInstance[static_cast<size_t>(instance)].push_back(i);
    }
    // Index of the instance clang entered from each includer start and directive line.
    std::unordered_map<unsigned long long, int> entered;
    for (size_t i = 1; i < instances.size(); ++i)
        entered[placeKey(instances[i].includer, instances[i].includerLine)] = static_cast<int>(i);

    const std::string& mainName = files.get(instances[0].file).name;
    xml_file_node_s* root = xml_new_file_root(mainName.c_str(), 1);
    instances[0].node = root;
    nodes.push_back({root, instances[0].file});
    struct Frame
    {
        size_t instance;
        xml_file_node_s* container;
        size_t next;
    };
    std::vector<Frame> stack{{0, root, 0}};
    // Id 1 belongs to the root, and each leaf takes the next id.
    int nextId = 2;
    while (!stack.empty()) {
        // Taken afresh on each pass, because the push_back below can move the stack's storage.
        Frame& frame = stack.back();
        if (frame.next == byInstance[frame.instance].size()) {
            stack.pop_back();
            continue;
        }
        size_t index = byInstance[frame.instance][frame.next++];
        const feDirective& directive = directives[index];
        if (!directive.included)
            continue;
        const std::string& includer = files.get(instances[frame.instance].file).name;
        xml_file_node_s* entry =
            xml_add_include_file(frame.container, includer.c_str(), directive.line, 0);
        xml_file_node_s* leaf =
            xml_add_include_file(entry, files.get(directive.included).name.c_str(), -1, nextId++);
        // Only the first leaf of an instance, and only when its file matches, receives that
        // instance's children. A later directive at the same place, or one that names another
        // file, stays a bare leaf.
        auto instance = entered.find(placeKey(directive.span.instance, directive.line));
        if (instance == entered.end())
            continue;
        Instance& header = instances[static_cast<size_t>(instance->second)];
        if (header.node || header.file != directive.included)
            continue;
        header.node = leaf;
        nodes.push_back({leaf, header.file});
        entries[index] = leaf;
        // The new frame adds its entries under entry, after the leaf, so the included file's own
        // entries follow the leaf as siblings.
        stack.push_back({static_cast<size_t>(instance->second), entry, 0});
    }
    return root;
}

// Returns null when no instance has that start, or when that instance belongs to another file.
xml_file_node_s* feIncludeTree::nodeOf(CXFile file, unsigned instance) const
{
    int index = instanceAt(instance);
    if (index < 0 || instances[static_cast<size_t>(index)].file != file)
        return nullptr;
    return instances[static_cast<size_t>(index)].node;
}
