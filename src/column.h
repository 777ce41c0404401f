#ifndef RAVO_COLUMN_H
#define RAVO_COLUMN_H

#include <vector>

class qelBlockTree;
class qelSyntaxData;
class qelTextBuffer;
struct xml_file_node_s;

// One open column: a file of a parsed translation unit with its text and blocks. Created
// and deleted only by the column control.
struct qelColumn
{
    qelColumn(qelSyntaxData* parsedFile, qelTextBuffer* textBuffer, qelBlockTree* blockTree,
              const xml_file_node_s* fileNode);
    ~qelColumn();
    qelColumn(const qelColumn&) = delete;
    qelColumn& operator=(const qelColumn&) = delete;

    qelSyntaxData* parsedFile;       // owned by the parsed-file store
    qelTextBuffer* textBuffer;       // owned
    qelBlockTree* blockTree;         // owned
    const xml_file_node_s* fileNode; // identifies the column; part of parsedFile's trees
    int verticalOffset = 0;          // kept by the canvas
};

// The parsed files of the columns opened and closed since the last notification, one entry
// per column, in order.
struct qelChangeRecord
{
    std::vector<qelSyntaxData*> removed;
    std::vector<qelSyntaxData*> added;
};

#endif
