// gccfe: parses one C or C++ file with libclang and writes its include tree and syntax tree
// as structure.xml. Exit 0 without errors, 1 when clang reported errors (the structure of
// what was parsed is still written), 2 for a usage error or a file that cannot be parsed.
#include "astwalk.h"
#include "cmdline.h"
#include "comments.h"
#include "diagnostics.h"
#include "failedparse.h"
#include "heap.h"
#include "inclusions.h"
#include "memorylimit.h"
#include "output.h"
#include "preprocessing.h"
#include "resourcedir.h"
#include "devicefiles.h"
#include "syntaxtree.h"
#include "trees/xmlstream.h"
#include "unsafearguments.h"

#include <pthread.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

const char* const kUsage =
    "usage: gccfe [-I dir]... [-D def]... [-fxmllocalscope] [--gcc-compiler NAME] "
    "[--memory-limit MB] [clang arguments]... source\n";

// A source must be readable and text: a NUL byte marks a binary file. A device file is
// read as empty, like the files it includes. The text read is kept for the structure.
bool checkSource(const std::string& path, std::string& text, std::string& error)
{
    if (feIsDeviceFile(path.c_str()))
        return true;
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        error = "cannot open '" + path + "': " + std::strerror(errno);
        return false;
    }
    char buffer[65536];
    bool binary = false;
    size_t count;
    while (!binary && (count = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
        binary = std::memchr(buffer, '\0', count) != nullptr;
        text.append(buffer, count);
    }
    bool failed = std::ferror(file) != 0;
    int readError = errno;
    std::fclose(file);
    if (failed)
        error = "cannot read '" + path + "': " + std::strerror(readError);
    else if (binary)
        error = "'" + path + "' is not a C or C++ source file (it holds binary data)";
    return !failed && !binary;
}

// Walks the parsed unit into the two trees and writes them.
int writeStructure(CXTranslationUnit unit, const feOptions& options, std::string& sourceText)
{
    feSourceFiles files(unit);
    files.preload(options.source, sourceText);
    feIncludeTree includes(unit, files);
    std::vector<CXFile> scanned = includes.enteredFiles();
    if (options.localScope)
        scanned.resize(1);
    feCommentScan comments(files, scanned);
    fePositions positions(files);
    feItemList items;
    std::vector<CXCursor> preprocessing;
    feAstWalk(files, positions, items, options.localScope).run(unit, preprocessing);
    std::vector<feDirective> directives;
    collectPreprocessing(preprocessing, positions, files, items, directives);

    xml_file_node_s* includeRoot = includes.build(directives, items);
    std::string error;
    feWriteResult written = writeStructureFile(
        includeRoot, "structure.xml",
        [&](xml_stream& stream) {
            long dropped = writeSyntaxTree(items, includes, files, comments, directives,
                                           options.localScope, stream);
            if (dropped)
                std::fprintf(stderr,
                             "gccfe: warning: %ld syntax elements nested deeper than %d levels "
                             "were left out\n",
                             dropped, feMaxDepth);
            return stream.top_level_count() > 0;
        },
        error);
    if (written == feWriteResult::empty) {
        // The structure format needs at least one syntax element: a file without one would be
        // written only to be refused when it is read.
        std::fprintf(stderr,
                     "gccfe: error: '%s' holds nothing to show (no declaration, statement, "
                     "comment or include directive)\n",
                     options.source.c_str());
        return 2;
    }
    if (written == feWriteResult::failed) {
        std::fprintf(stderr, "gccfe: error: %s\n", error.c_str());
        return 2;
    }
    return 0;
}

// The process ends once the structure is written: the system takes back the parse faster
// than freeing it piece by piece would (clang itself runs with -disable-free). Kept here, it
// stays reachable, so leak checkers do not report it.
CXIndex clangIndex = nullptr;
CXTranslationUnit parsedUnit = nullptr;

int runFrontEnd(const feOptions& options, std::string& sourceText)
{
    std::string resourceDir = findResourceDir();
    std::vector<std::string> arguments = clangArguments(options, resourceDir);
    std::vector<const char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(argument.c_str());
    clangIndex = clang_createIndex(0, 0);
    CXErrorCode status = clang_parseTranslationUnit2(
        clangIndex, options.source.c_str(), argv.data(), static_cast<int>(argv.size()), nullptr, 0,
        CXTranslationUnit_DetailedPreprocessingRecord | CXTranslationUnit_KeepGoing, &parsedUnit);
    if (status != CXError_Success || !parsedUnit) {
        // A crash would only come again.
        if (status != CXError_Crashed)
            feExplainFailedParse(options.source, arguments);
        std::fprintf(stderr, "gccfe: error: clang could not parse '%s'%s\n", options.source.c_str(),
                     status == CXError_Crashed ? " (it crashed)" : "");
        return 2;
    }
    feDiagnosticCounts counts = reportDiagnostics(parsedUnit);
    int result = 2;
    if (counts.commandLine) {
        std::fprintf(stderr, "gccfe: error: bad arguments\n%s", kUsage);
    } else {
        result = writeStructure(parsedUnit, options, sourceText);
        if (result == 0 && counts.errors)
            result = 1;
    }
    return result;
}

struct Job
{
    const feOptions* options;
    std::string* sourceText;
    int result;
};

void* runJob(void* data)
{
    Job* job = static_cast<Job*>(data);
    job->result = runFrontEnd(*job->options, *job->sourceText);
    return nullptr;
}

} // namespace

int main(int argc, char** argv)
{
    if (feIsExplainingRun())
        return feExplainParse(argc, argv);
    feSetUpHeap();
    feOptions options;
    std::string error;
    if (!parseCommandLine(argc, argv, options, error)) {
        std::fprintf(stderr, "gccfe: error: %s\n%s", error.c_str(), kUsage);
        return 2;
    }
    std::vector<std::string> dropped;
    const bool accepted = feDropUnsafeArguments(options.clangArgs, dropped, error);
    for (const std::string& warning : dropped)
        std::fprintf(stderr, "gccfe: warning: %s\n", warning.c_str());
    if (!accepted) {
        std::fprintf(stderr, "gccfe: error: %s\n", error.c_str());
        return 2;
    }
    std::string sourceText;
    if (!checkSource(options.source, sourceText, error)) {
        std::fprintf(stderr, "gccfe: error: %s\n", error.c_str());
        return 2;
    }
    // Deeply nested code recurses deeply in clang's parser: run it here, on a thread with a
    // large stack, instead of on libclang's own thread of 8 MiB.
    setenv("LIBCLANG_NOTHREADS", "1", 1);
    Job job{&options, &sourceText, 2};
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstacksize(&attributes, size_t(1) << 30);
    pthread_t thread;
    if (pthread_create(&thread, &attributes, runJob, &job) != 0) {
        runJob(&job);
    } else {
        // A hostile source (a device without end, a blown-up macro) must not take the
        // machine's memory.
        feJoinWithinMemoryLimit(thread, options.memoryLimit, options.source);
    }
    pthread_attr_destroy(&attributes);
    return job.result;
}
