#ifndef RAVO_SYNTAXDATA_H
#define RAVO_SYNTAXDATA_H

#include "sourceorigin.h"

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

private:
    xml_file_node_s* includeRoot;
    xml_node_s* syntaxRoot;
    qelSourceOrigin origin;
};

#endif
