#ifndef RAVO_GUI_CHOSENNAME_H
#define RAVO_GUI_CHOSENNAME_H

#include <string>

class wxDialog;

// The name that one of the toolkit's file or directory choosers (wxFileDialog, wxDirDialog)
// has chosen, byte for byte, as GTK holds it; "" when none. The toolkit's own GetPath reads
// it as UTF-8 only and so gives "" for a name that is not UTF-8.
std::string qelChosenName(const wxDialog& chooser);

#endif
