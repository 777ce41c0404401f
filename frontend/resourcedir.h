#ifndef RAVO_FRONTEND_RESOURCEDIR_H
#define RAVO_FRONTEND_RESOURCEDIR_H

#include <string>

// Clang's resource directory (builtin headers such as stddef.h) for the libclang that this
// program runs on; empty when none is found.
std::string findResourceDir();

#endif
