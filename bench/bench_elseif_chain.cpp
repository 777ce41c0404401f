// Reading the structure file of a long else-if chain as the writer writes it, a line end
// after every tag, against the same file without line ends (the anchor): within 2 times.
// The chain nests two elements per branch, so blank text sits between 80,000 open elements.
// Medians of interleaved rounds.
//
//   bench_elseif_chain [branches [rounds]]   (default 40000 branches, 5 rounds)
#include "bench_blocktree_source.h"
#include "benchdirectory.h"
#include "benchtiming.h"

#include "formats/structurereader.h"
#include "syntaxdata.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

namespace {

// Reads the file; false when the reader refuses it.
bool readStructure(const std::string& path)
{
    std::unique_ptr<qelSyntaxData> record(
        qelStructureReader().read(nullptr, path.c_str(), nullptr));
    return record != nullptr;
}

long writeWithoutLineEnds(const std::string& from, const std::string& to)
{
    std::ifstream in(from, std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    bytes.erase(std::remove(bytes.begin(), bytes.end(), '\n'), bytes.end());
    std::ofstream(to, std::ios::binary) << bytes;
    return static_cast<long>(bytes.size());
}

} // namespace

int main(int argc, char** argv)
{
    const int branches = argc > 1 ? std::max(1, std::atoi(argv[1])) : 40000;
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    const BenchDirectory directory("bench_elseif_chain");
    const std::string source = directory.file("chain.cpp");
    const std::string written = directory.file("written.xml");
    const std::string flat = directory.file("flat.xml");
    const int nodes = writeElseIfChainSource(source, written, branches);
    const long flatBytes = writeWithoutLineEnds(written, flat);

    bool read = true;
    std::vector<double> medians =
        interleavedMedians(rounds, {[&] { read = readStructure(written) && read; },
                                    [&] { read = readStructure(flat) && read; }});
    if (!read) {
        std::fprintf(stderr, "a structure file did not read\n");
        return 1;
    }

    const double ratio = medians[0] / medians[1];
    std::printf("else-if chain: %d branches, %d syntax nodes, %.1f MB without line ends\n",
                branches, nodes, flatBytes / 1e6);
    std::printf("read as written: %8.3f s    anchor, without line ends: %8.3f s    "
                "ratio %.2f (budget 2.00)    medians of %d rounds\n",
                medians[0], medians[1], ratio, rounds);
    const bool ok = ratio <= 2.0;
    std::printf("%s\n", ok ? "within budget" : "OVER BUDGET");
    return ok ? 0 : 2;
}
