#ifndef RAVO_TESTS_GUI_COLUMNFILE_H
#define RAVO_TESTS_GUI_COLUMNFILE_H

#include <string>

class qelApplicationData;
struct qelColumn;

// Opens a column of the file at path as if it had been parsed, with one compound-statement
// block over lines blockFirst to blockLast (1-based); null when the text cannot be loaded.
qelColumn* openFileColumn(qelApplicationData& data, const std::string& path, int blockFirst,
                          int blockLast);

#endif
