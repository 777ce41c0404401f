#ifndef RAVO_GUI_TOOLBARICONS_H
#define RAVO_GUI_TOOLBARICONS_H

#include <wx/image.h>

#include <cstddef>
#include <vector>

// A file compiled into the program.
struct qelEmbeddedFile
{
    const unsigned char* data;
    size_t size;
};

// The tool-bar images, in the order of the files that the build embeds.
enum qelToolbarIcon
{
    ICON_OPEN_SOURCE = 0,       // an open folder with a document sticking out
    ICON_SELECT = 1,            // an arrow pointer
    ICON_SPOT = 2,              // a pointer beside short text lines
    ICON_LAYER = 3,             // a pointer over nested rectangles
    ICON_SETTINGS = 4,          // a wrench and a screwdriver crossed
    ICON_FILE_LIST = 5,         // a stack of three pages
    ICON_OPEN_VISUALIZATION = 6, // an open, empty folder
    ICON_SAVE = 7,              // a floppy disk
    ICON_RESET = 8,             // a magnifying glass
    TOOLBAR_ICON_COUNT = 9
};

// The PNG files of the images, 24 x 24 RGBA each (written by the build).
extern const qelEmbeddedFile toolbarIconFiles[TOOLBAR_ICON_COUNT];

// Registers the toolkit's PNG handler unless it is there already.
void addPngHandler();

// Decodes every image from memory through the PNG handler, which must be registered.
std::vector<wxImage> decodeToolbarIcons();

#endif
