#ifndef RAVO_PIPELINE_FRONTENDRUNNER_H
#define RAVO_PIPELINE_FRONTENDRUNNER_H

#include <string>
#include <vector>

class qelChildProcess;
class qelParseContext;

// Files of a parse, in the current directory.
extern const char* const STRUCTURE_FILE_NAME; // "structure.xml", written by the front end
extern const char* const ERROR_LOG_NAME;      // "error.log", the front end's standard error
// "structure.xml.lock": held by the parse of one program from before the front end runs until
// the structure file is open, so that programs parsing in one folder take turns.
extern const char* const PARSE_LOCK_NAME;

// Results of a front-end run.
enum qelParseStatus
{
    PARSE_STATUS_NOT_LOCATED = 0,
    PARSE_STATUS_ERROR = 1,
    PARSE_STATUS_NO_ERROR = 2
};

// The status of the last front-end run (PARSE_STATUS_NO_ERROR before any) and its text.
int parseStatus();
std::string parseStatusMessage();

// The front-end program that runs: a path, or a name that is looked for beside this
// executable first and then in the search path. "gccfe" unless set otherwise.
void setFrontEndProgram(const std::string& program);
std::string locateFrontEnd();

// Runs the C/C++ front end once on one source file with a compilation context.
class qelFrontEndRunner
{
public:
    void setContext(qelParseContext* context) { this->context = context; }
    void setLocation(const std::string& location) { this->location = location; }
    // Runs the front end in this process object, so that another thread can stop it;
    // without one the run cannot be stopped.
    void setProcess(qelChildProcess* process) { this->process = process; }

    // Removes the files of an earlier parse, runs the front end with its standard error in
    // the error log, and stores and returns the new status (1 or 2). When the front end
    // cannot run (its arguments do not split, or it does not start) the error log says why.
    int runGccXml(const std::string& sourcePath);

    // The command line of a run, as a log shows it.
    std::string commandLine(const std::string& sourcePath) const;
    // The words that the front end receives: its name, the include and define options, the
    // additional arguments and the source path. Each define and the additional text are split
    // into words with the quotes and backslashes of a shell, and nothing else of a shell
    // applies. False, with the reason in error, when a quote is not closed.
    bool arguments(const std::string& sourcePath, std::vector<std::string>& words,
                   std::string& error) const;

    static std::string toForwardSlashes(const std::string& text);

    // There is no registry here: a location is known only when it was set.
    bool locateGccXml();
    static bool readRegistryString(const std::string& key, std::string& value);
    // Runs a command given as words split like the front end's arguments and waits: its exit
    // code, or -1 when it does not split, cannot be started or does not exit normally.
    static int runProcess(const std::string& commandLine);

private:
    qelParseContext* context = nullptr;
    std::string location;
    qelChildProcess* process = nullptr;
};

#endif
