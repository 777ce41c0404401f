/*
 * Points descriptor 2 at an anonymous temporary file for the capture's lifetime and reads the file
 * back on demand; GTK complaints are then picked out of that text line by line.
 */
#include "gui/standarderror.h"

#include <sstream>

#include <unistd.h>

StandardErrorCapture::StandardErrorCapture() : file(std::tmpfile()), saved(dup(2))
{
    // Flushed before the switch so text already buffered still goes to the old standard error.
    std::fflush(stderr);
    dup2(fileno(file), 2);
}

StandardErrorCapture::~StandardErrorCapture()
{
    std::fflush(stderr);
    dup2(saved, 2);
    close(saved);
    std::fclose(file);
}

std::string StandardErrorCapture::text() const
{
    std::fflush(stderr);
    std::string text;
    char buffer[4096];
    off_t offset = 0;
    // pread leaves the shared file offset alone, so later writes keep appending and text() can be
    // called again.
    for (ssize_t got; (got = pread(fileno(file), buffer, sizeof buffer, offset)) > 0; offset += got)
        text.append(buffer, static_cast<size_t>(got));
    return text;
}

std::vector<std::string> toolkitComplaints(const std::string& text)
{
    std::vector<std::string> complaints;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
        if (line.find("Gtk-CRITICAL") != std::string::npos ||
            line.find("Gtk-WARNING") != std::string::npos)
            complaints.push_back(line);
    return complaints;
}
