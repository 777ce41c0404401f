#ifndef RAVO_QUERIES_MEMBERACCESSQUERY_H
#define RAVO_QUERIES_MEMBERACCESSQUERY_H

#include "queries/query.h"

// Selects the members of the selected classes that have one access keyword.
class qelMemberAccessQuery : public qelQuery
{
public:
    explicit qelMemberAccessQuery(const char* keyword) : keyword(keyword) {}

    // Looks only at the member declarations directly in a class body (member_specification
    // node) that is a direct child of the class.
    qelQueryResult run(std::vector<const xml_file_node_s*> roots,
                       qelSelection selection) const override;
    // Classes only, at least one, and no file.
    bool isApplicable(const qelSelection& selection) const override;

private:
    std::string keyword;
};

class qelPublicQuery : public qelMemberAccessQuery
{
public:
    qelPublicQuery() : qelMemberAccessQuery("public") {}
    std::string getName() const override { return "public members"; }
};

class qelProtectedQuery : public qelMemberAccessQuery
{
public:
    qelProtectedQuery() : qelMemberAccessQuery("protected") {}
    std::string getName() const override { return "protected members"; }
};

class qelPrivateQuery : public qelMemberAccessQuery
{
public:
    qelPrivateQuery() : qelMemberAccessQuery("private") {}
    std::string getName() const override { return "private members"; }
};

#endif
