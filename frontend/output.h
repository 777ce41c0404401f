#ifndef RAVO_FRONTEND_OUTPUT_H
#define RAVO_FRONTEND_OUTPUT_H

#include <functional>
#include <string>

struct xml_file_node_s;
class xml_stream;

enum class feWriteResult
{
    written,
    empty, // the syntax writer wrote no element: no file
    failed
};

// Writes the structure file as path, replacing it whole: a temporary file beside it, then a
// rename. writeSyntax streams the syntax elements after the include tree; when it answers
// false, nothing replaces path. A message in error when writing fails.
feWriteResult writeStructureFile(const xml_file_node_s* includeRoot, const std::string& path,
                                 const std::function<bool(xml_stream&)>& writeSyntax,
                                 std::string& error);

#endif
