#ifndef RAVO_FORMATS_VISWRITER_H
#define RAVO_FORMATS_VISWRITER_H

#include <string>

// Writes a .vis list for the companions of a saved visualisation: for parsed file i the
// structure file <list name>.i.xml and the bundle <list name>.i.source (or "" without sources),
// both named relative to the list's directory.
class qelVisFileWriter
{
public:
    // Answers "" when the list was written, else why not: the path is null, its file name
    // holds a character that a quoted name cannot hold ('"' or a line end; nothing is written
    // then), or the system's reason why the file cannot be written. The file at the path is
    // replaced only by a whole list.
    static std::string write(const char* path, int count, bool saveSources);
    // Whether the list's entries can name the companions of a list at the path: its file name
    // holds no '"' and no line end, which a quoted name cannot hold.
    static bool canName(const char* path);
};

#endif
