#ifndef RAVO_QUERIES_OPENINCLQUERY_H
#define RAVO_QUERIES_OPENINCLQUERY_H

#include "queries/query.h"

// Selects every file with syntax constructs that the selected files include directly.
class qelOpenInclQuery : public qelQuery
{
public:
    qelQueryResult run(std::vector<const xml_file_node_s*> roots,
                       qelSelection selection) const override;
    std::string getName() const override { return "open all include files"; }
    // Files only, at least one.
    bool isApplicable(const qelSelection& selection) const override;
};

#endif
