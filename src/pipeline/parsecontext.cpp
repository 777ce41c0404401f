/*
 * Defines the shared next-parse context and appends one context to another.
 */
#include "pipeline/parsecontext.h"

qelParseContext globalParseContext;

void qelParseContext::append(const qelParseContext& other)
{
    includes.insert(includes.end(), other.includes.begin(), other.includes.end());
    defines.insert(defines.end(), other.defines.begin(), other.defines.end());
    // Replaced, not joined: an empty text clears ours.
    additional = other.additional;
}
