#include "comments.h"

#include "textscan.h"

std::vector<feComment> findComments(const char* text, unsigned size)
{
    std::vector<feComment> comments;
    feText scan{text, size};
    for (unsigned pos = 0; pos < size;) {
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
