/*
 * Pairs a parsed file with its text, blocks and file node. Destruction deletes only the text
 * buffer and block tree.
 */
#include "column.h"

#include "blocktree.h"
#include "textbuffer.h"

qelColumn::qelColumn(qelSyntaxData* parsedFile, qelTextBuffer* textBuffer, qelBlockTree* blockTree,
                     const xml_file_node_s* fileNode)
    : parsedFile(parsedFile), textBuffer(textBuffer), blockTree(blockTree), fileNode(fileNode)
{
}

qelColumn::~qelColumn()
{
    delete textBuffer;
    delete blockTree;
}
