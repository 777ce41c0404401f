#ifndef RAVO_FRONTEND_COMMENTS_H
#define RAVO_FRONTEND_COMMENTS_H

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

#endif
