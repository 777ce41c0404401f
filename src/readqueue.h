#ifndef RAVO_READQUEUE_H
#define RAVO_READQUEUE_H

#include <string>
#include <vector>

class qelSyntaxData;

// Hand-over point between the read thread and the GUI thread: a stack of parsed-file
// records and the read thread's last status line. Every call happens under the read lock.
class qelReadQueue
{
public:
    void push(qelSyntaxData* record) { records.push_back(record); }
    // The record pushed last, or null.
    qelSyntaxData* pop();

    // A run starts without a status (one that reads no file leaves none) and without failures.
    void beginRun()
    {
        ++runCounter;
        status.clear();
        failures = 0;
    }
    void endRun() { --runCounter; }
    int getRunCounter() const { return runCounter; }

    std::string getStatus() const { return status; }
    void setStatus(const std::string& text) { status = text; }

    // A file of the run that gave no record.
    void countFailure() { ++failures; }
    int getFailures() const { return failures; }

private:
    int runCounter = 0;
    std::vector<qelSyntaxData*> records;
    std::string status;
    int failures = 0;
};

#endif
