#ifndef RAVO_FORMATS_VISUALIZATIONOPEN_H
#define RAVO_FORMATS_VISUALIZATIONOPEN_H

#include "formats/structurereader.h"

#include <string>
#include <vector>

// Opens the visualisation list at the path, or the one that a link there names: an earlier
// save is finished first, then the list is read and every structure file and bundle it names
// is opened, all under the list's lock; where the lock cannot be taken, nothing is finished
// and the files are read again until no save changed the list meanwhile. What is read of them
// afterwards, structures and texts alike, is the set of one save, whatever another program
// saves under their names meanwhile.
// The structures come in the list's order, each with the origin of its texts; answers "" or
// why the list cannot be read, which a list without any entry cannot.
std::string qelOpenVisualizationList(const std::string& path,
                                     std::vector<qelStructureSource>& structures);

#endif
