#include "gui/screenshot.h"

#include <wx/image.h>
#include <wx/imagpng.h>
#include <wx/toplevel.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdlib>

std::string screenshotDirectory()
{
    const char* directory = std::getenv("RAVO_SCREENSHOT_DIR");
    return directory ? directory : "";
}

// The toolkit's own screen reading returns stale pictures after the first one on GTK 3, so this
// asks the server on a connection of its own.
wxImage readScreen(const wxRect& area)
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return wxImage();
    wxImage picture;
    XImage* shot = XGetImage(display, DefaultRootWindow(display), area.x, area.y,
                             static_cast<unsigned>(area.width), static_cast<unsigned>(area.height),
                             AllPlanes, ZPixmap);
    if (shot) {
        picture.Create(area.width, area.height);
        for (int y = 0; y < area.height; ++y)
            for (int x = 0; x < area.width; ++x) {
                const unsigned long pixel = XGetPixel(shot, x, y);
                picture.SetRGB(x, y, (pixel & shot->red_mask) >> 16,
                               (pixel & shot->green_mask) >> 8, pixel & shot->blue_mask);
            }
        XDestroyImage(shot);
    }
    XCloseDisplay(display);
    return picture;
}

bool saveScreenshot(wxTopLevelWindow* window, const std::string& name)
{
    const std::string directory = screenshotDirectory();
    if (directory.empty())
        return true;
    // Only windows with tool-bar images have the handler already.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    window->Update();
    const wxImage picture = readScreen(window->GetScreenRect());
    return picture.IsOk() &&
           picture.SaveFile(directory + "/" + name + ".png", wxBITMAP_TYPE_PNG);
}
