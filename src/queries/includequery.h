#ifndef RAVO_QUERIES_INCLUDEQUERY_H
#define RAVO_QUERIES_INCLUDEQUERY_H

#include "queries/query.h"

// Selects the files that the selected include directives name.
class qelIncludeQuery : public qelQuery
{
public:
    qelQueryResult run(std::vector<const xml_file_node_s*> roots,
                       qelSelection selection) const override;
    std::string getName() const override { return "open include file(s)"; }
    // Include directives only, at least one, and no file.
    bool isApplicable(const qelSelection& selection) const override;

    // The file that the directive at the line of the file includes, or null.
    static const xml_file_node_s* findIncludedFile(const xml_file_node_s* file, int line);
};

#endif
