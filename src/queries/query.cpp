/*
 * Builds query results and gives queries two shared helpers: a check that a selection holds only
 * syntax nodes that pass a test, and printf-style formatting into a string.
 */
#include "queries/query.h"

#include <cstdarg>
#include <cstdio>

qelQueryResult::qelQueryResult(const qelSelection& selection) : selection(selection) {}

qelQueryResult::qelQueryResult(const std::vector<std::string>& messages) : messages(messages) {}

qelQueryResult::qelQueryResult(const qelSelection& selection,
                               const std::vector<std::string>& messages)
    : selection(selection), messages(messages)
{
}

void qelQueryResult::addMessage(const char* message)
{
    messages.emplace_back(message ? message : "");
}

bool qelQuery::onlyNodesWhere(const qelSelection& selection, bool (*passes)(const xml_node_s*))
{
    // A selection with any file, or with no node at all, fails before the test is tried.
    if (selection.getFileCount() != 0 || selection.getSyntaxNodeCount() == 0)
        return false;
    for (int i = 0; i < selection.getSyntaxNodeCount(); ++i)
        if (!passes(selection.getSyntaxNode(i)))
            return false;
    return true;
}

std::string qelQuery::format(const char* text, ...)
{
    va_list arguments;
    va_start(arguments, text);
    va_list again;
    va_copy(again, arguments);
    // A first pass with a null buffer only measures; the copied argument list feeds the second
    // pass, because the first pass used up the original.
    int length = std::vsnprintf(nullptr, 0, text, arguments);
    va_end(arguments);
    std::string message(length > 0 ? static_cast<size_t>(length) : 0, '\0');
    if (length > 0)
        std::vsnprintf(&message[0], message.size() + 1, text, again);
    va_end(again);
    return message;
}
