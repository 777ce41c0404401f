#ifndef RAVO_WHOLEFILE_H
#define RAVO_WHOLEFILE_H

#include <cstdio>
#include <functional>
#include <string>

// The file that a write to the path changes: the one that a symbolic link at the path names,
// whether it is there or not, else the path itself.
std::string fileWrittenAt(const std::string& path);

// Creates a new, empty file beside the path, named by the path and a suffix no other file
// has ("<path>.<process>-<count>.part"), with the permissions that creating the path would
// give; its name, or "" when none can be created (errno says why). Written and then renamed
// over the path, it replaces that file whole, so that nobody reading the path sees it half
// written or emptied.
std::string createFileBeside(const std::string& path);

// The name of the file that a file of the given name was made beside to replace, when a
// process that has ended made it with createFileBeside and left it there, killed half way:
// "<name>.<process>-<count>.part" whose process no longer runs. "" for any other name, and
// for a part that a running process may still be writing.
std::string replacedByEndedProcessPart(const std::string& partName);

// Removes from the directory the parts that ended processes left (see above) of the files
// whose names `replaced` accepts.
void removeEndedProcessParts(const std::string& directory,
                             const std::function<bool(const std::string& name)>& replaced);

// Whether the symbolic links at the path lead to no file because they loop (a -> b -> a) or
// are more than the system follows: a file written there would replace a link.
bool qelLinksLoopAt(const std::string& path);

// Writes the file at the path whole or not at all: write fills a new file beside it, named
// by its argument, which is flushed to the disk and then takes the path's place by a rename,
// after which the directory is flushed. Whenever the program or the system stops or fails,
// the path holds the old file or the new one, never a part; the next write of the path
// removes the parts that killed writes left beside it. The new file keeps the old one's
// permissions, and a symbolic link at the path stays: the file it names is replaced, and
// links that loop are refused. write answers false, with errno set to the reason, when it
// fails; then, or when the flush or the rename fails, the new file is removed and the old one
// stays. Answers "" or the system's reason for what failed ("No space left on device").
std::string replaceFileWhole(const std::string& path,
                             const std::function<bool(const std::string& temporary)>& write);

// The same for a file printed through stdio: print writes to the new file, and any error of
// its stream, or of flushing and closing it, fails the write. Answers "" or the reason.
std::string printFileWhole(const std::string& path, const std::function<void(std::FILE*)>& print);

#endif
