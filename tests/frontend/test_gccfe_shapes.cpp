// gccfe on small fixtures whose whole syntax tree is compared with the expected outline: the
// shapes of constructs that are easy to get wrong (macro-made code, unnamed declarations,
// headers included inside a body, templates that clang instantiates while parsing).
#include "gccferun.h"

#include <gtest/gtest.h>

namespace {

struct ShapeCase
{
    const char* name;
    const char* fixture;
    const char* outline;
};

const ShapeCase shapeCases[] = {
    // A do-while loop whose body is a single statement keeps the body and the condition.
    {"DoWhileWithASingleStatementBody", "dowhile.cpp",
     R"(line_comment: // do-while loops whose ... e statement.
simple_declaration type=function_definition: int countDown(int t) { d ... return t; }
  identifier: countDown
  parameter_declaration_clause: (int t)
    parameter_declaration_list: int t
      parameter_declaration: int t
        identifier: t
  function_body: { do t--; while (t > 3); ... return t; }
    compound_statement: { do t--; while (t > 3); ... return t; }
      statement: do t--; while (t > 3);
        iteration_statement type=do: do t--; while (t > 3);
          statement: t--;
            expression_statement: t--;
          condition: t > 3
      statement: do t -= 2; while (t > 0);
        iteration_statement type=do: do t -= 2; while (t > 0);
          statement: t -= 2;
            expression_statement: t -= 2;
          condition: t > 0
      statement: return t;
        jump_statement: return t;
)"},
    // is no body.
    {"MacroMadeStatementsNestAsWritten", "macrostatements.cpp",
     R"(line_comment: // Statements that macros make.
simple_declaration type=function_definition: int check(int v) { CHECK ... return v; }
  identifier: check
  parameter_declaration_clause: (int v)
    parameter_declaration_list: int v
      parameter_declaration: int v
        identifier: v
  function_body: { CHECK(v > 0); REPEAT { ... return v; }
    compound_statement: { CHECK(v > 0); REPEAT { ... return v; }
      statement: CHECK(v > 0);
        iteration_statement type=do: CHECK(v > 0);
          statement: CHECK(v > 0)
            compound_statement: CHECK(v > 0)
              statement: CHECK(v > 0)
                selection_statement type=if: CHECK(v > 0)
                  statement: CHECK(v > 0)
                    jump_statement: CHECK(v > 0)
                      macro_call: CHECK(v > 0)
      statement: REPEAT { v++; }
        iteration_statement type=for: REPEAT { v++; }
          macro_call: REPEAT
          statement: { v++; }
            compound_statement: { v++; }
              statement: v++;
                expression_statement: v++;
      statement: return v;
        jump_statement: return v;
)"},
    // An attributed statement is one statement element with its own element, attributes included.
    {"AttributedStatements", "attributed.cpp",
     R"(line_comment: // Statements with attributes.
simple_declaration type=function_definition: int pick(int v) { if (v ... return v; }
  identifier: pick
  parameter_declaration_clause: (int v)
    parameter_declaration_list: int v
      parameter_declaration: int v
        identifier: v
  function_body: { if (v > 0) [[likely]] ... return v; }
    compound_statement: { if (v > 0) [[likely]] ... return v; }
      statement: if (v > 0) [[likely]] return 1;
        selection_statement type=if: if (v > 0) [[likely]] return 1;
          condition: v > 0
          statement: [[likely]] return 1;
            jump_statement: [[likely]] return 1;
      statement type=declaration: [[maybe_unused]] int unused = 0;
        simple_declaration: [[maybe_unused]] int unused = 0;
          init_declarator: unused = 0
            identifier: unused
      statement: switch (v) { case 0: v = ... lt: break; }
        selection_statement type=switch: switch (v) { case 0: v = ... lt: break; }
          condition: v
          statement: { case 0: v = 1; [[fallt ... lt: break; }
            compound_statement: { case 0: v = 1; [[fallt ... lt: break; }
              statement: case 0: v = 1;
                labeled_statement: case 0: v = 1;
                  statement: v = 1;
                    expression_statement: v = 1;
              statement: [[fallthrough]];
                expression_statement: [[fallthrough]];
              statement: default: break;
                labeled_statement: default: break;
                  statement: break;
                    jump_statement: break;
      statement: return v;
        jump_statement: return v;
)"},
};

class GccfeShapes : public ::testing::TestWithParam<ShapeCase>
{
};

TEST_P(GccfeShapes, SyntaxTreeIsTheExpectedOne)
{
    GccfeRun run({"-std=c++17", frontendFixture(GetParam().fixture)});
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    expectSoundStructure(run);
    if (run.structure.syntaxRoot) {
        EXPECT_EQ(outline(run.structure), GetParam().outline);
    }
}

INSTANTIATE_TEST_SUITE_P(Fixtures, GccfeShapes, ::testing::ValuesIn(shapeCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
