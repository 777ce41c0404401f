#ifndef RAVO_TESTS_GUI_STANDARDERROR_H
#define RAVO_TESTS_GUI_STANDARDERROR_H

#include <cstdio>
#include <string>
#include <vector>

// Standard error (descriptor 2) led into a temporary file while this lives: what the program
// and the libraries under it write there, GTK's complaints among them.
class StandardErrorCapture
{
public:
    StandardErrorCapture();
    ~StandardErrorCapture();
    StandardErrorCapture(const StandardErrorCapture&) = delete;
    StandardErrorCapture& operator=(const StandardErrorCapture&) = delete;

    // Everything written so far.
    std::string text() const;

private:
    std::FILE* file; // the temporary file, removed when closed
    int saved;       // the standard error that was, restored at the end
};

// The lines of the text in which GTK complains: its criticals and warnings.
std::vector<std::string> toolkitComplaints(const std::string& text);

#endif
