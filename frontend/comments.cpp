/*
 * Finds comments by stepping through the text one atom at a time. feCommentScan runs that search
 * over many files on a worker thread, and of joins the thread before any result is read.
 */
#include "comments.h"

#include "textscan.h"

#include <system_error>

std::vector<feComment> findComments(const char* text, unsigned size)
{
    std::vector<feComment> comments;
    feText scan{text, size};
    for (unsigned pos = 0; pos < size;) {
        // A comment ends where skipAtom ends the atom that starts at its first slash.
        if (text[pos] == '/' && pos + 1 < size && (text[pos + 1] == '/' || text[pos + 1] == '*')) {
            unsigned end = scan.skipAtom(pos);
            comments.push_back({pos, end, text[pos + 1] == '*'});
            pos = end;
        } else {
            pos = scan.skipAtom(pos);
        }
    }
    return comments;
}

feCommentScan::feCommentScan(feSourceFiles& files, const std::vector<CXFile>& scanned)
{
    // Every entry exists before the scanner starts: it then only fills them in.
    for (CXFile file : scanned) {
        const feSourceFile& source = files.get(file);
        // The job points at the map's entry; later insertions into an unordered_map do not move
        // it.
        std::vector<feComment>& comments = found[file];
        if (source.text)
            jobs.push_back({source.text, static_cast<unsigned>(source.size), &comments});
    }
    try {
        scanner = std::thread(scan, std::cref(jobs));
    } catch (const std::system_error&) {
        scan(jobs); // no thread to be had: scan here
    }
}

void feCommentScan::scan(const std::vector<Job>& jobs)
{
    for (const Job& job : jobs)
        *job.comments = findComments(job.text, job.size);
}

void feCommentScan::finish()
{
    if (scanner.joinable())
        scanner.join();
}

const std::vector<feComment>& feCommentScan::of(CXFile file)
{
    static const std::vector<feComment> none;
    finish();
    auto comments = found.find(file);
    return comments == found.end() ? none : comments->second;
}
