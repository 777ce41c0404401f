#ifndef RAVO_TESTS_PIPELINE_SCRATCHDIRECTORY_H
#define RAVO_TESTS_PIPELINE_SCRATCHDIRECTORY_H

#include <string>

// A fresh temporary directory that is the current directory while the object lives; the
// former current directory comes back and the directory is removed at the end.
class ScratchDirectory
{
public:
    ScratchDirectory();
    ~ScratchDirectory();
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

    const std::string& path() const { return directory; }
    std::string file(const std::string& name) const { return directory + "/" + name; }
    // Writes an executable shell script and answers its path.
    std::string writeScript(const std::string& name, const std::string& body) const;

private:
    std::string previous;
    std::string directory;
};

bool fileExists(const std::string& path);
std::string readWholeFile(const std::string& path);
void writeWholeFile(const std::string& path, const std::string& contents);

#endif
