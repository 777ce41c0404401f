#ifndef RAVO_SYNTAXDATA_H
#define RAVO_SYNTAXDATA_H

#include "sourceorigin.h"

#include <memory>
#include <mutex>

class qelBlockTreeStarts;
struct xml_file_node_s;
struct xml_node_s;

// One parsed translation unit: its include tree, its syntax tree and where its texts come
// from. Owns both trees; the syntax tree borrows file names from the include tree.
class qelSyntaxData
{
public:
    qelSyntaxData(xml_file_node_s* includeRoot, xml_node_s* syntaxRoot,
                  const qelSourceOrigin& origin);
    ~qelSyntaxData();
    qelSyntaxData(const qelSyntaxData&) = delete;
    qelSyntaxData& operator=(const qelSyntaxData&) = delete;

    xml_file_node_s* getIncludeRoot() const { return includeRoot; }
    xml_node_s* getSyntaxRoot() const { return syntaxRoot; }
    const qelSourceOrigin& getSourceOrigin() const { return origin; }
    // When the texts move: a saved visualisation replaced the bundle they came from.
    void setSourceOrigin(const qelSourceOrigin& source) { origin = source; }
    // Where each file's block tree starts, made at the first call.
    const qelBlockTreeStarts& getBlockTreeStarts() const;

private:
    xml_file_node_s* includeRoot;
    xml_node_s* syntaxRoot;
    qelSourceOrigin origin;
    mutable std::once_flag startsMade;
    mutable std::unique_ptr<qelBlockTreeStarts> starts;
};

#endif
