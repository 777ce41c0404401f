#include "gui/toolbaricons.h"

#include <wx/mstream.h>

void addPngHandler()
{
    // A second handler of the same type would only be refused with a debug message.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
}

std::vector<wxImage> decodeToolbarIcons()
{
    std::vector<wxImage> images;
    images.reserve(TOOLBAR_ICON_COUNT);
    for (const qelEmbeddedFile& file : toolbarIconFiles) {
        wxMemoryInputStream stream(file.data, file.size);
        images.emplace_back(stream, wxBITMAP_TYPE_PNG);
    }
    return images;
}
