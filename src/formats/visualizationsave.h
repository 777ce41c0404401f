#ifndef RAVO_FORMATS_VISUALIZATIONSAVE_H
#define RAVO_FORMATS_VISUALIZATIONSAVE_H

#include "formats/visualizationstage.h"

#include <string>
#include <vector>

class qelSyntaxData;

// Saves the parsed files as a visualisation: for parsed file i the structure file
// <list>.i.xml and, with sources, the bundle <list>.i.source, then the .vis list itself. The
// list is the file at the path, or the one that a symbolic link there names, so that its
// companions are beside it; links that loop are refused ("Too many levels of symbolic
// links") and stay. Nothing is written for a list name that the list cannot hold.
// The new set is staged and takes the old one's place only when all of it was written (see
// visualizationstage.h), so that a failed or killed save leaves an earlier visualisation
// whole and a bundle can be read while its replacement is written. A bundle takes each text
// from where its parsed file takes it (the bundle it was read from, or the disk); a parsed
// file whose bundle was replaced takes its texts from its new bundle afterwards. afterStep
// is the tests' seam. Answers "" when everything was written, else what failed.
std::string qelSaveVisualization(const std::string& path,
                                 const std::vector<qelSyntaxData*>& parsedFiles, bool saveSources,
                                 const qelSaveStep& afterStep = {});

#endif
