// The text buffer on a source of short lines (100 MB by default): the heap it holds once
// loaded must be at most the text after tab expansion plus 16 bytes per line, and the peak
// resident size while loading at most that plus the file's size. Loading must be linear:
// the time per megabyte of a quarter of the file and of the whole file are printed side by
// side.
//
//   bench_textbuffer [megabytes]
#include "benchdirectory.h"
#include "benchtiming.h"

#include "textbuffer.h"

#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

namespace {

// Lines as they come in code; tabs count one byte each after expansion (tab width 1).
const char* const kLines[] = {"{", "\tint value = 0;", "\tif (value)", "\t\treturn value;", "}",
                              "",  "// note",          "x++;"};

struct Source
{
    long long bytes = 0;
    long long lines = 0;
    long long expanded = 0; // the lines' bytes after tab expansion, without terminators
};

Source writeSource(const std::string& path, long long megabytes)
{
    std::string block;
    Source one;
    for (const char* line : kLines) {
        block += line;
        block += '\n';
        one.lines++;
        one.expanded += static_cast<long long>(std::strlen(line));
    }
    Source source;
    std::ofstream out(path, std::ios::binary);
    while (source.bytes + static_cast<long long>(block.size()) <= megabytes * 1000000) {
        out << block;
        source.bytes += static_cast<long long>(block.size());
        source.lines += one.lines;
        source.expanded += one.expanded;
    }
    return source;
}

long long heapInUse()
{
    struct mallinfo2 info = mallinfo2();
    return static_cast<long long>(info.uordblks + info.hblkhd);
}

// Kilobytes of a "Vm...:" line of /proc/self/status.
long long statusKilobytes(const char* field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field, 0) == 0)
            return std::atoll(line.c_str() + std::strlen(field));
    return -1;
}

// Starts the peak resident size afresh at the current size.
bool resetPeak()
{
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    clear.flush();
    return static_cast<bool>(clear);
}

double loadSeconds(const std::string& path)
{
    return secondsOf([&] {
        qelTextBuffer text;
        if (!text.load(path.c_str()))
            std::exit(1);
    });
}

} // namespace

int main(int argc, char** argv)
{
    const long long megabytes = argc > 1 ? std::max(4LL, std::atoll(argv[1])) : 100;
    const BenchDirectory directory("bench_textbuffer");
    const std::string whole = directory.file("whole.c");
    const std::string quarter = directory.file("quarter.c");
    const Source source = writeSource(whole, megabytes);
    const Source part = writeSource(quarter, megabytes / 4);

    const long long heapBefore = heapInUse();
    const bool peakKnown = resetPeak();
    const long long residentBefore = statusKilobytes("VmRSS:");
    long long held = 0;
    long long peak = 0;
    {
        qelTextBuffer text;
        if (!text.load(whole.c_str()) || text.getLineCount() != source.lines) {
            std::fprintf(stderr, "cannot load %s\n", whole.c_str());
            return 1;
        }
        held = heapInUse() - heapBefore;
        peak = (statusKilobytes("VmHWM:") - residentBefore) * 1024;
    }
    std::vector<double> seconds =
        interleavedMedians(3, {[&] { loadSeconds(quarter); }, [&] { loadSeconds(whole); }});

    const long long heldBudget = source.expanded + 16 * source.lines;
    const long long peakBudget = heldBudget + source.bytes;
    const double mb = 1e6;
    std::printf("source: %.1f MB, %lld lines, %.1f MB of text after tab expansion\n",
                source.bytes / mb, source.lines, source.expanded / mb);
    std::printf("held once loaded: %8.1f MB = text + %5.2f bytes per line    anchor, text + 16 "
                "bytes per line: %8.1f MB\n",
                held / mb, static_cast<double>(held - source.expanded) / source.lines,
                heldBudget / mb);
    if (peakKnown)
        std::printf("peak while loading: %6.1f MB    anchor, that + the file's size: %8.1f MB\n",
                    peak / mb, peakBudget / mb);
    else
        std::printf("peak while loading: unknown (/proc/self/clear_refs not writable)\n");
    std::printf("load time: %.2f ns per byte for %.0f MB, %.2f ns per byte for %.0f MB "
                "(flat when linear)    medians of 3 rounds\n",
                seconds[0] * 1e9 / part.bytes, part.bytes / mb, seconds[1] * 1e9 / source.bytes,
                source.bytes / mb);
    const bool ok = held <= heldBudget && (!peakKnown || peak <= peakBudget);
    std::printf("%s\n", ok ? "within budget" : "OVER BUDGET");
    return ok ? 0 : 2;
}
