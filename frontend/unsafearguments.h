#ifndef RAVO_FRONTEND_UNSAFEARGUMENTS_H
#define RAVO_FRONTEND_UNSAFEARGUMENTS_H

#include <string>
#include <vector>

// gccfe only reads code, whatever arguments a context brings. Those that would make clang
// write files (dependency files, outputs, traces, module caches), load or run code (plugins,
// program directories) or pass arguments to other tools are dropped, each with a warning
// that names it; those that would bring in arguments it cannot check (response files,
// configuration files) or change how clang reads them are refused. Arguments that clang's
// driver or front end forwards (-Xclang, -Xpreprocessor, -Wp,, -Xarch_) are checked too.

// Removes the dropped arguments, in order, and adds one warning text per dropped argument
// (with its value). False, with the reason in error, when an argument is refused.
bool feDropUnsafeArguments(std::vector<std::string>& arguments, std::vector<std::string>& warnings,
                           std::string& error);

#endif
