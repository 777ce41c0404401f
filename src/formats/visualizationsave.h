#ifndef RAVO_FORMATS_VISUALIZATIONSAVE_H
#define RAVO_FORMATS_VISUALIZATIONSAVE_H

#include <string>
#include <vector>

class qelSyntaxData;

// Saves the parsed files as a visualisation: for parsed file i the structure file
// <listPath>.i.xml and, with sources, the bundle <listPath>.i.source, then the .vis list at
// listPath. Nothing is written for a list name that the list cannot hold. The companions are
// written under names of their own and replace the old files only when all of them were
// written, so that a failed save leaves an earlier visualisation whole and a bundle can be
// read while its replacement is written; the list comes last and only then. A bundle takes
// each text from where its parsed file takes it (the bundle it was read from, or the disk); a
// parsed file whose bundle was replaced takes its texts from its new bundle afterwards.
// Answers "" when everything was written, else what failed.
std::string qelSaveVisualization(const std::string& listPath,
                                 const std::vector<qelSyntaxData*>& parsedFiles, bool saveSources);

#endif
