/*
 * makeContext builds a parse context from include paths, defines and the additional text.
 * expectContext compares two contexts field by field, so a failure names the field that differs.
 */
#ifndef RAVO_TESTS_MODEL_PARSECONTEXTS_H
#define RAVO_TESTS_MODEL_PARSECONTEXTS_H

#include "pipeline/parsecontext.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

inline qelParseContext makeContext(std::vector<std::string> includes,
                                   std::vector<std::string> defines, std::string additional)
{
    qelParseContext context;
    context.includes = std::move(includes);
    context.defines = std::move(defines);
    context.additional = std::move(additional);
    return context;
}

inline void expectContext(const qelParseContext& actual, const qelParseContext& expected)
{
    EXPECT_EQ(actual.includes, expected.includes);
    EXPECT_EQ(actual.defines, expected.defines);
    EXPECT_EQ(actual.additional, expected.additional);
}

#endif
