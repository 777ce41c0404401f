#include "gui/chosenname.h"

#include <wx/dialog.h>

#include <cstdlib>

// GTK 3's own call, declared here rather than taken from GTK's headers, which the toolkit does
// not need: the chosen name in the file system's bytes, for the caller to free.
extern "C" char* gtk_file_chooser_get_filename(void* chooser);

std::string qelChosenName(const wxDialog& chooser)
{
    // The dialog's widget is GTK's file chooser dialog.
    char* name = gtk_file_chooser_get_filename(chooser.GetHandle());
    const std::string bytes = name ? name : "";
    std::free(name); // GLib's g_free is free
    return bytes;
}
