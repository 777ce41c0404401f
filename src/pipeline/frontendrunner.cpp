#include "pipeline/frontendrunner.h"

#include "pipeline/childprocess.h"
#include "pipeline/parsecontext.h"
#include "pipeline/shellwords.h"

#include <unistd.h>

#include <atomic>
#include <cstdio>

const char* const STRUCTURE_FILE_NAME = "structure.xml";
const char* const ERROR_LOG_NAME = "error.log";
const char* const PARSE_LOCK_NAME = "structure.xml.lock";

namespace {

// The name the command line shows; the program that runs may be a path set for tests.
const char* const FRONT_END_NAME = "gccfe";

std::string frontEndProgram = FRONT_END_NAME;

std::atomic<int> lastStatus{PARSE_STATUS_NO_ERROR};

// The directory of the running executable, with a trailing slash; empty when unknown.
std::string executableDirectory()
{
    char path[4096];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof(path) - 1);
    if (length <= 0)
        return std::string();
    const std::string executable(path, static_cast<std::string::size_type>(length));
    return executable.substr(0, executable.rfind('/') + 1);
}

// The shell used to leave its complaint in the error log; a front end that cannot run
// leaves ours there, so the user learns why the parse failed.
void reportFailure(const std::string& reason)
{
    if (FILE* log = std::fopen(ERROR_LOG_NAME, "wb")) {
        std::fprintf(log, "%s: %s\n", FRONT_END_NAME, reason.c_str());
        std::fclose(log);
    }
}

// Appends the words of one piece of the command line; false, with the reason, when a quote
// in it is not closed: a guess at what was meant would parse something else.
bool appendWords(std::vector<std::string>& words, const std::string& text, std::string& error)
{
    if (qelSplitShellWords(text, words))
        return true;
    error = "not run: unbalanced quote in the arguments: " + text;
    return false;
}

} // namespace

int parseStatus()
{
    return lastStatus;
}

std::string parseStatusMessage()
{
    switch (lastStatus) {
    case PARSE_STATUS_NOT_LOCATED:
        return "could not find location of GCCXML executable\n"
               "make sure your user account has access to the registry and GCCXML is "
               "installed\n";
    case PARSE_STATUS_ERROR:
        return "error parsing";
    default:
        return "no parsing error";
    }
}

void setFrontEndProgram(const std::string& program)
{
    frontEndProgram = program;
}

std::string locateFrontEnd()
{
    if (frontEndProgram.find('/') != std::string::npos)
        return frontEndProgram;
    // Installed beside ravo, it is found even when the search path does not name it.
    const std::string directory = executableDirectory();
    if (!directory.empty()) {
        const std::string beside = directory + frontEndProgram;
        if (access(beside.c_str(), X_OK) == 0)
            return beside;
    }
    return frontEndProgram;
}

int qelFrontEndRunner::runGccXml(const std::string& sourcePath)
{
    // An old structure file must never pass for the result of this run.
    std::remove(STRUCTURE_FILE_NAME);
    std::remove(ERROR_LOG_NAME);
    qelChildProcess ownProcess;
    qelChildProcess& child = process ? *process : ownProcess;
    const std::string program = locateFrontEnd();
    std::vector<std::string> words;
    std::string reason;
    int exitCode = -1;
    if (!arguments(sourcePath, words, reason))
        reportFailure(reason);
    else if (child.start(program, words, ERROR_LOG_NAME, reason))
        exitCode = child.wait();
    else
        reportFailure("could not run " + program + ": " + reason);
    lastStatus = exitCode == 0 ? PARSE_STATUS_NO_ERROR : PARSE_STATUS_ERROR;
    return lastStatus;
}

std::string qelFrontEndRunner::commandLine(const std::string& sourcePath) const
{
    std::string command = std::string(FRONT_END_NAME) + " ";
    if (context) {
        for (const std::string& directory : context->includes)
            command += " -I\"" + toForwardSlashes(directory) + "\"";
        command += " ";
        for (const std::string& define : context->defines)
            command += " -D" + define;
        command += " " + context->additional;
    }
    command += " \"" + sourcePath + "\"";
    command += " 2> \"" + std::string(ERROR_LOG_NAME) + "\"";
    return command;
}

bool qelFrontEndRunner::arguments(const std::string& sourcePath, std::vector<std::string>& words,
                                  std::string& error) const
{
    words = {frontEndProgram};
    if (context) {
        // Quoted on the command line, so a directory stays one word.
        for (const std::string& directory : context->includes)
            words.push_back("-I" + toForwardSlashes(directory));
        // Unquoted: a define or additional text with blanks becomes several words, unless
        // the user quoted them as for a shell.
        for (const std::string& define : context->defines) {
            if (!appendWords(words, "-D" + define, error))
                return false;
        }
        if (!appendWords(words, context->additional, error))
            return false;
    }
    words.push_back(sourcePath);
    return true;
}

std::string qelFrontEndRunner::toForwardSlashes(const std::string& text)
{
    std::string result = text;
    for (char& c : result) {
        if (c == '\\')
            c = '/';
    }
    return result;
}

bool qelFrontEndRunner::locateGccXml()
{
    if (!location.empty())
        return true;
    if (readRegistryString("HKEY_CURRENT_USER\\Software\\Kitware\\GCC_XML;loc", location))
        return true;
    std::fputs("error: could not locate GCC_XML installation location\n", stderr);
    return false;
}

bool qelFrontEndRunner::readRegistryString(const std::string&, std::string&)
{
    return false;
}

int qelFrontEndRunner::runProcess(const std::string& commandLine)
{
    std::vector<std::string> words;
    if (!qelSplitShellWords(commandLine, words) || words.empty())
        return -1;
    qelChildProcess child;
    std::string reason;
    if (!child.start(words.front(), words, nullptr, reason))
        return -1;
    return child.wait();
}
