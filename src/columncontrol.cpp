/*
 * Keeps the open columns, each built from a parsed file's loaded text and a block tree made from a
 * file node, and tells observers which parsed files gained or lost a column. addColumn and
 * removeColumn append to changeRecord and call changed, which marks the observable changed and
 * notifies at once unless hold was called; release then sends one notification for everything
 * gathered since. Closing a column first clears the pointer and click records that point into its
 * text or blocks, then deletes it.
 */
#include "columncontrol.h"

#include "blocktree.h"
#include "columnselection.h"
#include "mouseviewdata.h"
#include "outputtext.h"
#include "syntaxdata.h"
#include "textbuffer.h"
#include "trees/xmlrep.h"

#include <string>
#include <unordered_set>
#include <utility>

qelColumnControl::qelColumnControl(const qelColorProfile& profile, qelMouseViewData& pointer,
                                   qelColumnSelection& click)
    : profile(profile), pointer(pointer), click(click)
{
}

qelColumnControl::~qelColumnControl()
{
    // At shutdown the records and observers may already be gone: touch neither.
    for (qelColumn* column : columns)
        delete column;
}

void qelColumnControl::changed()
{
    setChanged();
    // While held, the change is only marked and release announces it. Example: hold, open two
    // columns, release gives one notification whose added list holds both parsed files.
    if (!held)
        announce();
}

void qelColumnControl::release()
{
    held = false;
    // If no column was opened or closed while held, release sends nothing.
    if (hasChanged())
        announce();
}

void qelColumnControl::announce()
{
    // An observer may open or close columns during the pass (the parsed-file store's
    // deselection wakes the file change control); those changes go into a new record and a
    // notification of their own, and this one reaches every observer unchanged.
    qelChangeRecord change;
    std::swap(change, changeRecord);
    notify(&change);
}

qelColumn* qelColumnControl::addColumn(qelSyntaxData* parsedFile, const xml_file_node_s* fileNode)
{
    int index;
    // A file node that is already shown returns its existing column before the null checks and
    // adds nothing to the record, so no notification follows.
    if (indexOf(fileNode, &index))
        return columns[static_cast<size_t>(index)];
    if (!parsedFile || !fileNode)
        return nullptr;
    // Without its text a column could show nothing and its blocks would have no extents.
    std::string failure;
    // The reason for a failed load comes back through failure and is written to the output log.
    qelTextBuffer* text = parsedFile->getSourceOrigin().loadSource(fileNode->name, &failure);
    if (!text) {
        outputText.append("cannot open \"" + std::string(fileNode->name ? fileNode->name : "") +
                          "\": " + failure + "\n");
        return nullptr;
    }
    qelBlockTree* blocks = new qelBlockTree(profile);
    // The tree is built from the file node and the parsed file's block tree starts, and only then
    // measured against the loaded text, so the text must exist before the tree is made.
    blocks->build(fileNode, parsedFile->getBlockTreeStarts());
    blocks->computeExtents(text);
    qelColumn* column = new qelColumn(parsedFile, text, blocks, fileNode);
    columns.push_back(column);
    // The record names the parsed file, not the column: two columns of one parsed file list it
    // twice.
    changeRecord.added.push_back(parsedFile);
    changed();
    return column;
}

bool qelColumnControl::removeColumn(unsigned index)
{
    if (index >= columns.size())
        return false;
    qelColumn* column = columns[index];
    // The column leaves the list first, is compared with the pointer records while its text buffer
    // and block tree still exist, and is deleted before observers are told, so getColumn never
    // returns it again.
    columns.erase(columns.begin() + index);
    forgetPointersInto(*column);
    changeRecord.removed.push_back(column->parsedFile);
    delete column;
    changed();
    return true;
}

void qelColumnControl::forgetPointersInto(const qelColumn& column)
{
    // The pointer record is cleared whole, syntax root included, when either its text buffer or
    // its block belongs to the column; the click record loses only its block and keeps its column
    // and wholeColumn values.
    if (pointer.textBuffer == column.textBuffer || column.blockTree->owns(pointer.block)) {
        pointer.textBuffer = nullptr;
        pointer.block = nullptr;
        pointer.syntaxRoot = nullptr;
    }
    if (column.blockTree->owns(click.block))
        click.block = nullptr;
}

bool qelColumnControl::removeColumnOfFile(const xml_file_node_s* fileNode)
{
    int index;
    // A file with no column returns false without calling removeColumn.
    return indexOf(fileNode, &index) && removeColumn(static_cast<unsigned>(index));
}

bool qelColumnControl::indexOf(const xml_file_node_s* fileNode, int* index) const
{
    for (size_t i = 0; i < columns.size(); ++i) {
        if (columns[i]->fileNode == fileNode) {
            if (index)
                *index = static_cast<int>(i);
            return true;
        }
    }
    if (index)
        *index = -1;
    return false;
}

const qelColumn* qelColumnControl::getColumn(unsigned index) const
{
    return index < columns.size() ? columns[index] : nullptr;
}

qelColumn* qelColumnControl::getColumn(unsigned index)
{
    return index < columns.size() ? columns[index] : nullptr;
}

bool qelColumnControl::showsParsedFile(const qelSyntaxData* parsedFile) const
{
    for (const qelColumn* column : columns)
        if (column->parsedFile == parsedFile)
            return true;
    return false;
}

std::vector<qelSyntaxData*> qelColumnControl::getParsedFiles() const
{
    std::vector<qelSyntaxData*> parsedFiles;
    // The set keeps only first sightings, so columns showing A, B, A give A, B.
    std::unordered_set<const qelSyntaxData*> seen;
    for (const qelColumn* column : columns)
        if (seen.insert(column->parsedFile).second)
            parsedFiles.push_back(column->parsedFile);
    return parsedFiles;
}

std::vector<xml_node_s*> qelColumnControl::getSyntaxRoots() const
{
    std::vector<xml_node_s*> roots;
    for (const qelSyntaxData* parsedFile : getParsedFiles())
        roots.push_back(parsedFile->getSyntaxRoot());
    return roots;
}

qelSourceOrigin qelColumnControl::getSourceOrigin(unsigned index) const
{
    const qelColumn* column = getColumn(index);
    // An index out of range gives a default-constructed origin, which the header calls disk.
    return column ? column->parsedFile->getSourceOrigin() : qelSourceOrigin();
}

qelSourceOrigin qelColumnControl::getSourceOriginOf(const xml_file_node_s* includeRoot) const
{
    // The first column whose parsed file has this include root decides; with no match the origin
    // is the default one.
    for (const qelColumn* column : columns)
        if (column->parsedFile->getIncludeRoot() == includeRoot)
            return column->parsedFile->getSourceOrigin();
    return qelSourceOrigin();
}
