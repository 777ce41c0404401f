#ifndef RAVO_FILEFLUSH_H
#define RAVO_FILEFLUSH_H

#include <string>

// Flushing to the disk. A rename puts a whole file in place for every program at once, but
// after a crash of the system (not of the program) a file system may keep the new name with
// empty or partial contents, or lose a rename: a file is flushed before it is renamed into
// place, and its directory after.

// Starts writing the contents of the file at the path to the disk, and answers at once: the
// disk works while the program writes the next file, and qelFlushFile waits only for what is
// left. Nothing is known to be on the disk until then.
void qelStartFlush(const std::string& path);

// Writes the contents of the file at the path to the disk; 0 when they are there, else the
// system's reason (errno), such as EIO for a write that failed late.
int qelFlushFile(const std::string& path);

// Writes the entries of the directory, the names made, renamed and removed in it, to the
// disk; "" is the current directory. A directory that cannot be flushed is left as the file
// system keeps it: what was renamed there is in place for every program all the same.
void qelFlushDirectory(const std::string& directory);

#endif
