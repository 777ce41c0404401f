#ifndef RAVO_FORMATS_PROFILEWRITER_H
#define RAVO_FORMATS_PROFILEWRITER_H

#include <string>

class qelColorProfile;

// Writes a colour profile as a .prf file that qelColorProfileParser reads back: a comment
// header naming the format and the node ids, then one entry per category with the category
// record's override flag, and the selection colour as entry 29.
class qelColorProfileWriter
{
public:
    // Answers "" when the profile was written, else the system's reason why the file cannot
    // be; the file at the path is replaced only by a whole profile, so that it keeps its old
    // bytes then.
    static std::string write(const char* path, const qelColorProfile& profile);
};

#endif
