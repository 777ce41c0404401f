#ifndef RAVO_PIPELINE_PARSECONTEXT_H
#define RAVO_PIPELINE_PARSECONTEXT_H

#include <string>
#include <vector>

// The compilation context of one parse: include directories, preprocessor definitions
// (without "-D") and further front-end arguments passed as they are.
class qelParseContext
{
public:
    // Appends the other context's lists to ours and takes over its additional text.
    void append(const qelParseContext& other);

    std::vector<std::string> includes;
    std::vector<std::string> defines;
    std::string additional;
};

// The context for the next parse, edited by the context dialog.
extern qelParseContext globalParseContext;

#endif
