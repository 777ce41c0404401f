#ifndef RAVO_FRONTEND_OUTPUT_H
#define RAVO_FRONTEND_OUTPUT_H

#include <string>

struct xml_file_node_s;
struct xml_node_s;

// Writes the trees as path, replacing it whole: a temporary file beside it, then a rename.
// False with a message in error when that fails.
bool writeStructureFile(xml_file_node_s* includeRoot, xml_node_s* syntaxRoot,
                        const std::string& path, std::string& error);

#endif
