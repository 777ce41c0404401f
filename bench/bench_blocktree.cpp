// Block tree speed on a generated file of 20,000 lines and 100,000 syntax nodes: building
// the blocks and their extents must take at most half as long as reading the file's
// structure XML with the structure reader, and findBlock at most 5 microseconds per call
// over a sweep of every line. Best of several runs; the figures are printed beside their
// anchors. Usage: bench_blocktree [runs]
#include "bench_blocktree_source.h"

#include "blocktree.h"
#include "categories.h"
#include "colorprofile.h"
#include "formats/structurereader.h"
#include "syntaxdata.h"
#include "textbuffer.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

typedef std::chrono::steady_clock Clock;

double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The best time of several runs of the step.
template <typename Step> double bestOf(int runs, Step step)
{
    double best = 1e30;
    for (int run = 0; run < runs; ++run) {
        Clock::time_point start = Clock::now();
        step();
        best = std::min(best, secondsSince(start));
    }
    return best;
}

// Positions to look up: on every line, its first non-blank byte, its middle and one past
// its end (1-based, as the canvas asks).
std::vector<std::pair<int, int>> sweepPositions(const qelTextBuffer& text)
{
    std::vector<std::pair<int, int>> positions;
    for (int i = 0; i < text.getLineCount(); ++i) {
        int length = static_cast<int>(std::strlen(text.getLine(static_cast<uint32_t>(i))));
        int first = static_cast<int>(text.getMinStartColumn(static_cast<uint32_t>(i)));
        positions.emplace_back(i + 1, first + 1);
        positions.emplace_back(i + 1, (first + length) / 2 + 1);
        positions.emplace_back(i + 1, length + 1);
    }
    return positions;
}

} // namespace

int main(int argc, char** argv)
{
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    char directory[] = "/tmp/bench_blocktree_XXXXXX";
    if (!mkdtemp(directory)) {
        std::perror("mkdtemp");
        return 1;
    }
    const std::string sourcePath = std::string(directory) + "/generated.cpp";
    const std::string structurePath = std::string(directory) + "/structure.xml";
    const int nodes = writeBlockTreeSource(sourcePath, structurePath);
    initCategories();

    qelStructureReader reader;
    qelSyntaxData* record = nullptr;
    double readSeconds = bestOf(runs, [&] {
        delete record;
        record = reader.read(nullptr, structurePath.c_str(), nullptr);
    });
    if (!record) {
        std::fprintf(stderr, "cannot read %s\n", structurePath.c_str());
        return 1;
    }
    qelTextBuffer text;
    if (!text.load(sourcePath.c_str())) {
        std::fprintf(stderr, "cannot load %s\n", sourcePath.c_str());
        return 1;
    }

    qelColorProfile profile;
    qelBlockTree* tree = nullptr;
    double buildSeconds = bestOf(runs, [&] {
        delete tree;
        tree = new qelBlockTree(profile);
        tree->build(record->getIncludeRoot());
        tree->computeExtents(&text);
    });

    const std::vector<std::pair<int, int>> positions = sweepPositions(text);
    size_t hits = 0;
    double sweepSeconds = bestOf(runs, [&] {
        hits = 0;
        for (const auto& position : positions)
            hits += tree->findBlock(position.first, position.second) != nullptr;
    });
    double microsecondsPerCall = sweepSeconds * 1e6 / static_cast<double>(positions.size());

    std::printf("file: %d lines, %d syntax nodes, block tree depth %d\n", text.getLineCount(),
                nodes, tree->getRoot()->depth);
    std::printf("build + extents: %8.2f ms    anchor, structure reader: %8.2f ms    "
                "ratio %.3f (budget 0.5)\n",
                buildSeconds * 1e3, readSeconds * 1e3, buildSeconds / readSeconds);
    std::printf("findBlock:       %8.3f us per call over %zu calls (%zu hits)    "
                "budget: 5 us\n",
                microsecondsPerCall, positions.size(), hits);

    delete tree;
    delete record;
    std::remove(sourcePath.c_str());
    std::remove(structurePath.c_str());
    rmdir(directory);
    bool ok = buildSeconds <= 0.5 * readSeconds && microsecondsPerCall <= 5.0;
    std::printf("%s\n", ok ? "within budget" : "OVER BUDGET");
    return ok ? 0 : 2;
}
