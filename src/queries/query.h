#ifndef RAVO_QUERIES_QUERY_H
#define RAVO_QUERIES_QUERY_H

#include "selection.h"

#include <string>
#include <vector>

struct xml_file_node_s;
struct xml_node_s;

// What a query gives back: a new selection and lines for the output log.
class qelQueryResult
{
public:
    qelQueryResult() = default;
    explicit qelQueryResult(const qelSelection& selection);
    explicit qelQueryResult(const std::vector<std::string>& messages);
    qelQueryResult(const qelSelection& selection, const std::vector<std::string>& messages);

    qelSelection& getSelection() { return selection; }
    const qelSelection& getSelection() const { return selection; }
    const std::vector<std::string>& getMessages() const { return messages; }
    void addMessage(const char* message);

private:
    qelSelection selection;
    std::vector<std::string> messages;
};

// A selection query: derives a new selection from the current one. Queries are stateless.
class qelQuery
{
public:
    virtual ~qelQuery() = default;

    // roots: the include-tree roots of the parsed files that the columns show.
    virtual qelQueryResult run(std::vector<const xml_file_node_s*> roots,
                               qelSelection selection) const = 0;
    virtual std::string getName() const = 0;
    virtual bool isApplicable(const qelSelection& selection) const = 0;

protected:
    // Whether the selection holds no file, at least one node, and only nodes that pass.
    static bool onlyNodesWhere(const qelSelection& selection,
                               bool (*passes)(const xml_node_s* node));
    // A printf-style message line.
    static std::string format(const char* text, ...) __attribute__((format(printf, 1, 2)));
    // "" for one of something, "s" for any other count.
    static const char* plural(int count) { return count == 1 ? "" : "s"; }
};

#endif
