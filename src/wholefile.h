#ifndef RAVO_WHOLEFILE_H
#define RAVO_WHOLEFILE_H

#include <cstdio>
#include <functional>
#include <string>

// The file that a write to the path changes: the one that a symbolic link at the path names,
// whether it is there or not, else the path itself.
std::string fileWrittenAt(const std::string& path);

// Creates a new, empty file beside the path, named by the path and a suffix no other file
// has, with the permissions that creating the path would give; its name, or "" when none can
// be created. Written and then renamed over the path, it replaces that file whole, so that
// nobody reading the path sees it half written or emptied.
std::string createFileBeside(const std::string& path);

// Writes the file at the path whole or not at all: write fills a new file beside it, named
// by its argument, which then takes the path's place by a rename. Whenever the program stops
// or fails, the path holds the old file or the new one, never a part. The new file keeps the
// old one's permissions, and a symbolic link at the path stays: the file it names is
// replaced. When write answers false or the rename fails, the new file is removed and the
// old one stays. Answers "" or what failed.
std::string replaceFileWhole(const std::string& path,
                             const std::function<bool(const std::string& temporary)>& write);

// The same for a file printed through stdio: print writes to the new file, and any error of
// its stream, or of closing it, fails the write. Answers whether the file was replaced.
bool printFileWhole(const std::string& path, const std::function<void(std::FILE*)>& print);

#endif
