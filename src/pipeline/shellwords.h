#ifndef RAVO_PIPELINE_SHELLWORDS_H
#define RAVO_PIPELINE_SHELLWORDS_H

#include <string>
#include <vector>

// Splits text into words as a POSIX shell splits a command line, and does nothing else that a
// shell does. Blanks (space, tab, line end) separate words; single quotes keep everything up
// to the next single quote; double quotes keep everything up to the next unescaped double
// quote, a backslash in them escaping only $ ` " \ and a line end; outside quotes a backslash
// keeps the next character; a backslash before a line end joins the lines. $, backquotes, *,
// ;, |, & and redirections stay text, and every other byte passes unchanged. Appends the
// words and answers true; false, appending nothing, when a quote is not closed.
bool qelSplitShellWords(const std::string& text, std::vector<std::string>& words);

#endif
