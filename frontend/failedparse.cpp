#include "failedparse.h"

#include <clang-c/Index.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

const char* const kExplainingVariable = "GCCFE_EXPLAIN_FAILED_PARSE";
const char* const kLoggingVariable = "LIBCLANG_LOGGING";
const char* const kLogRecordStart = "[libclang:";

// This process's environment with the two settings of the second run in place of any earlier
// values. The marker names this process, the second run's parent, so that a marker left in a
// user's environment makes no run of gccfe a second run.
std::vector<std::string> explainingEnvironment()
{
    std::vector<std::string> settings;
    for (char** setting = environ; *setting; ++setting) {
        const std::string text = *setting;
        const std::string name = text.substr(0, text.find('='));
        if (name != kExplainingVariable && name != kLoggingVariable)
            settings.push_back(text);
    }
    settings.push_back(std::string(kExplainingVariable) + "=" + std::to_string(getpid()));
    settings.push_back(std::string(kLoggingVariable) + "=1");
    return settings;
}

std::vector<char*> pointersTo(std::vector<std::string>& texts)
{
    std::vector<char*> pointers;
    for (std::string& text : texts)
        pointers.push_back(&text[0]);
    pointers.push_back(nullptr);
    return pointers;
}

std::string readAll(int descriptor)
{
    std::string text;
    char buffer[65536];
    for (;;) {
        const ssize_t count = read(descriptor, buffer, sizeof buffer);
        if (count > 0)
            text.append(buffer, static_cast<size_t>(count));
        else if (count == 0 || errno != EINTR)
            return text;
    }
}

// The second run's standard error without libclang's log record of the call, which comes
// first: one line, plus one for each line end inside the words it names.
std::string withoutLogRecord(const std::string& said, const std::vector<std::string>& words)
{
    if (said.compare(0, std::strlen(kLogRecordStart), kLogRecordStart) != 0)
        return said;
    size_t lines = 1;
    for (const std::string& word : words)
        lines += static_cast<size_t>(std::count(word.begin(), word.end(), '\n'));
    size_t at = 0;
    for (; lines > 0 && at != std::string::npos; --lines) {
        at = said.find('\n', at);
        if (at != std::string::npos)
            ++at;
    }
    return at == std::string::npos ? std::string() : said.substr(at);
}

} // namespace

void feExplainFailedParse(const std::string& source, const std::vector<std::string>& arguments)
{
    std::vector<std::string> words{"gccfe"};
    words.insert(words.end(), arguments.begin(), arguments.end());
    words.push_back(source);
    std::vector<std::string> environment = explainingEnvironment();
    std::vector<char*> argv = pointersTo(words), envp = pointersTo(environment);

    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0)
        return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDERR_FILENO);
    pid_t pid = 0;
    const int started =
        posix_spawn(&pid, "/proc/self/exe", &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(ends[1]);
    if (started == 0) {
        const std::string said = withoutLogRecord(readAll(ends[0]), words);
        while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
        }
        std::fwrite(said.data(), 1, said.size(), stderr);
    }
    close(ends[0]);
}

bool feIsExplainingRun()
{
    const char* marker = std::getenv(kExplainingVariable);
    return marker && std::to_string(getppid()) == marker;
}

int feExplainParse(int argc, char** argv)
{
    if (argc < 2)
        return 2;
    CXIndex index = clang_createIndex(0, 0);
    CXIndexAction action = clang_IndexAction_create(index);
    // No callbacks: only the diagnostics are wanted, which logging sends to standard error.
    IndexerCallbacks callbacks = {};
    clang_indexSourceFile(action, nullptr, &callbacks, sizeof callbacks, 0, argv[argc - 1],
                          argv + 1, argc - 2, nullptr, 0, nullptr, 0);
    clang_IndexAction_dispose(action);
    clang_disposeIndex(index);
    return 0;
}
