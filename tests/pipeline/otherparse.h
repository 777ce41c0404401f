#ifndef RAVO_TESTS_PIPELINE_OTHERPARSE_H
#define RAVO_TESTS_PIPELINE_OTHERPARSE_H

#include <sys/types.h>

#include <string>

// Another program's parse in the current directory, in a process of its own: it holds the
// folder's parse lock, with its front end's files there, until it is let go.
class OtherProgramsParse
{
public:
    explicit OtherProgramsParse(const std::string& lockPath);
    ~OtherProgramsParse() { letGo(); }
    OtherProgramsParse(const OtherProgramsParse&) = delete;
    OtherProgramsParse& operator=(const OtherProgramsParse&) = delete;

    // Ends the other parse, which lets go of the folder.
    void letGo();

    bool holding = false; // it has the lock and has written its files
    static const char* const structure;
    static const char* const errorLog;

private:
    pid_t child = 0;
    int release = -1; // closed to let go
};

#endif
