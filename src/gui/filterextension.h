#ifndef RAVO_GUI_FILTEREXTENSION_H
#define RAVO_GUI_FILTEREXTENSION_H

#include <string>

// A save chooser's filter names the kind of file being saved. GTK's chooser leaves a typed
// name as it is, so "list" saved as a visualisation would be written without the ".vis" that
// opening it again goes by; these give the name the filter's extension, as choosers elsewhere
// do.

// The extension (".vis") of the filter at index in a chooser's wildcard
// ("Visualization files (*.vis)|*.vis|..."): its first pattern's, when that is "*." followed by
// a plain extension; "" for "*.*", a pattern with wildcards in its extension, or no such filter.
std::string qelFilterExtension(const std::string& wildcard, int index);

// The path with the extension appended when its file name has none ("list" or "list."); a
// name that has one ("list.txt") is the user's choice and stays as it is, as does a path
// without a file name ("" or "dir/") and every path when the extension is "".
std::string qelWithExtension(const std::string& path, const std::string& extension);

#endif
