// Building and freeing a syntax tree whose nodes all sit under one parent: the cost per
// node must stay flat as the tree grows (Google Benchmark fits the complexity).
#include "trees/xmlrep.h"

#include <benchmark/benchmark.h>

static void BuildAndFreeFlatTree(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        xml_file_node_s* file = xml_new_file_root("flat.cpp", 1);
        xml_init();
        for (int i = 0; i < count; ++i) {
            xml_loc_s start{i + 1, 1, file->name};
            xml_push_node(XML_MEMBER_DECLARATION, &start, file);
            xml_loc_s end{i + 1, 10, nullptr};
            xml_pop_node(XML_MEMBER_DECLARATION, &end, 0);
        }
        benchmark::DoNotOptimize(xml_syntax_root->child_count);
        xml_free_tree(xml_syntax_root);
        xml_free_file_tree(file);
    }
    state.SetComplexityN(count);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BuildAndFreeFlatTree)
    ->RangeMultiplier(10)
    ->Range(1000, 1000000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

BENCHMARK_MAIN();
