#ifndef RAVO_FRONTEND_COMMENTS_H
#define RAVO_FRONTEND_COMMENTS_H

#include "sourcefiles.h"

#include <thread>
#include <unordered_map>
#include <vector>

// A comment's byte range in its file; block comments start with "/*".
struct feComment
{
    unsigned start;
    unsigned end; // exclusive
    bool block;
};

// Every // and /* */ comment of a text, stepping over string and character literals.
std::vector<feComment> findComments(const char* text, unsigned size);

// The comments of source files, found on a thread of their own while the syntax tree is
// walked: the scan needs nothing but the files' text, which stays in place.
class feCommentScan
{
public:
    // Reads the files here (their names come from clang) and starts the scan.
    feCommentScan(feSourceFiles& files, const std::vector<CXFile>& scanned);
    feCommentScan(const feCommentScan&) = delete;
    feCommentScan& operator=(const feCommentScan&) = delete;
    ~feCommentScan() { finish(); }

    // The comments of a scanned file (none for another one), once the scan is done.
    const std::vector<feComment>& of(CXFile file);

private:
    struct Job
    {
        const char* text;
        unsigned size;
        std::vector<feComment>* comments;
    };

    static void scan(const std::vector<Job>& jobs);
    void finish();

    std::unordered_map<CXFile, std::vector<feComment>> found; // filled by the scanner
    std::vector<Job> jobs;
    std::thread scanner;
};

#endif
