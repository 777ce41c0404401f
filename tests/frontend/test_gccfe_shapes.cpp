// gccfe on small fixtures whose whole syntax tree is compared with the expected outline: the
// shapes of constructs that are easy to get wrong (macro-made code, unnamed declarations,
// headers included inside a body, templates that clang instantiates while parsing).
#include "gccferun.h"

#include <gtest/gtest.h>

namespace {

// One fixture that is parsed and whose whole syntax tree must equal the expected outline.
struct ShapeCase
{
    // Suffix of the generated test name.
    const char* name;
    // File name in the front-end fixtures directory; frontendFixture resolves it to a path.
    const char* fixture;
    // The whole expected outline, compared character for character.
    const char* outline;
    // Passed to gccfe first, before the fixture path. Cases that leave it out get C++17; the
    // coroutine case sets C++20.
    const char* standard = "-std=c++17";
};

// Each outline line holds an element's type, then attributes such as type= and access=, then @ and
// a file name when the element comes from an included file, then a colon and the element's text.
// Longer texts are shortened with " ... " in the middle. Nesting adds two spaces of indentation.
// The text is the fixture's own, so editing a fixture means rewriting its outline here. Every raw
// string ends with a newline before its closing delimiter, so the expected outline ends with one
// too.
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
    // An anonymous namespace or enumeration, an unnamed bit-field and an unnamed class that a
    // typedef names name nothing.
    {"UnnamedDeclarationsHaveNoIdentifier", "unnamed.cpp",
     R"(line_comment: // Declarations without ... f their own.
namespace_definition: namespace { int hidden; }
  namespace_body: { int hidden; }
    simple_declaration: int hidden;
      init_declarator: hidden
        identifier: hidden
simple_declaration type=enum: enum { First, Second };
  enum_specifier: { First, Second }
    identifier: First
    identifier: Second
simple_declaration type=struct: struct Bits { int : 3; int named : 2; };
  class_head: struct Bits
    class_name: Bits
  member_specification: { int : 3; int named : 2; }
    member_declaration access=public: int : 3;
      init_declarator: int : 3
    member_declaration access=public: int named : 2;
      init_declarator: named : 2
        identifier: named
simple_declaration type=struct: typedef struct { int x; } Point;
  class_head: struct
  member_specification: { int x; }
    member_declaration access=public: int x;
      init_declarator: x
        identifier: x
  init_declarator: Point
    identifier: Point
)"},
    // namespace a::b { } is one definition with both names and one body.
    {"NestedNamespaceIsOneDefinition", "nestednamespace.cpp",
     R"(line_comment: // A nested namespace definition.
namespace_definition: namespace outer::inner { int value; }
  identifier: outer
  identifier: inner
  namespace_body: { int value; }
    simple_declaration: int value;
      init_declarator: value
        identifier: value
)"},
    // A statement that a macro makes inside another ends with it; a macro-made for's init-statement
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
    // Definitions that clang instantiates are not written again, nor do they swallow their
    // neighbours; a variable template is a declaration; an explicit instantiation defines no
    // class.
    {"InstantiationsAreNotDeclarations", "instantiations.cpp",
     R"(line_comment: // Templates that clang ... ile parsing.
declaration type=class: template <class T> struc ... int size; };
  class_head: struct Holder
    class_name: Holder
  member_specification: { static int size; }
    member_declaration access=public: static int size;
      init_declarator: size
        identifier: size
declaration: template <class T> int H ... = sizeof(T);
  init_declarator: size = sizeof(T)
    identifier: size
declaration: template <class T> T zero = T();
  init_declarator: zero = T()
    identifier: zero
simple_declaration: int first = Holder<int>::size;
  init_declarator: first = Holder<int>::size
    identifier: first
simple_declaration: int second = Holder<long ... + zero<int>;
  init_declarator: second = Holder<long>::size + zero<int>
    identifier: second
simple_declaration: extern template struct Holder<char>;
simple_declaration: template struct Holder<short>;
)"},
    // A class or namespace whose body a macro makes still has its body element. A declared
    // name written in a macro's argument is an identifier; one that a macro's body makes is not.
    {"MacroMadeBodiesKeepTheirBodyElement", "macrobodies.cpp",
     R"(line_comment: // Class and namespace b ... macros make.
simple_declaration type=struct: TRIVIAL(Plain)
  member_specification: TRIVIAL(Plain)
    member_declaration access=public: TRIVIAL(Plain)
      init_declarator: TRIVIAL(Plain)
        macro_call: TRIVIAL(Plain)
namespace_definition: BEGIN_SPACE int inside; END_SPACE
  namespace_body: BEGIN_SPACE int inside; END_SPACE
    macro_call: BEGIN_SPACE
    simple_declaration: int inside;
      init_declarator: inside
        identifier: inside
    macro_call: END_SPACE
line_comment: // A name written in a m ... akes is not.
simple_declaration: NAMED_INT(counter)
  macro_call: NAMED_INT(counter)
    init_declarator: counter
      identifier: counter
simple_declaration: FIXED_INT
  init_declarator: FIXED_INT
    macro_call: FIXED_INT
)"},
    // A header whose macro makes members, included in two classes: each class holds the
    // members of its own inclusion.
    {"MacroMadeMembersOfAHeaderIncludedTwice", "macrotwice.cpp",
     R"(line_comment: // A header whose macro ... lds its own.
simple_declaration type=struct: struct One { #include "m ... bers.inc" };
  class_head: struct One
    class_name: One
  member_specification: { #include "macromembers.inc" }
    include_directive_quoted: #include "macromembers.inc"
    member_declaration access=public @macromembers.inc: THREE_MEMBERS
      init_declarator @macromembers.inc: THREE_MEMBERS
        macro_call @macromembers.inc: THREE_MEMBERS
simple_declaration type=struct: struct Two { int own; #i ... bers.inc" };
  class_head: struct Two
    class_name: Two
  member_specification: { int own; #include "macromembers.inc" }
    member_declaration access=public: int own;
      init_declarator: own
        identifier: own
    include_directive_quoted: #include "macromembers.inc"
    member_declaration access=public @macromembers.inc: THREE_MEMBERS
      init_declarator @macromembers.inc: THREE_MEMBERS
        macro_call @macromembers.inc: THREE_MEMBERS
)"},
    // Operator templates have their operator as name and their parameter clause, as do functions
    // led by a macro.
    {"OperatorTemplatesAndMacroLedFunctions", "operators.cpp",
     R"(line_comment: // Operator templates an ... by a macro.
simple_declaration type=struct: struct Less { template < ... a < b; } };
  class_head: struct Less
    class_name: Less
  member_specification: { template <class T> boo ... n a < b; } }
    member_declaration type=function_definition access=public: template <class T> bool ... urn a < b; }
      identifier: operator()
      parameter_declaration_clause: (const T& a, const T& b)
        parameter_declaration_list: const T& a, const T& b
          parameter_declaration: const T& a
            identifier: a
          parameter_declaration: const T& b
            identifier: b
      function_body: { return a < b; }
        compound_statement: { return a < b; }
          statement: return a < b;
            jump_statement: return a < b;
declaration type=function_definition: template <class T> bool ... turn true; }
  identifier: operator<
  parameter_declaration_clause: (const T& a, const Less&)
    parameter_declaration_list: const T& a, const Less&
      parameter_declaration: const T& a
        identifier: a
      parameter_declaration: const Less&
  function_body: { return true; }
    compound_statement: { return true; }
      statement: return true;
        jump_statement: return true;
simple_declaration type=function_definition: INLINE int twice(int v) ... urn 2 * v; }
  macro_call: INLINE
  identifier: twice
  parameter_declaration_clause: (int v)
    parameter_declaration_list: int v
      parameter_declaration: int v
        identifier: v
  function_body: { return 2 * v; }
    compound_statement: { return 2 * v; }
      statement: return 2 * v;
        jump_statement: return 2 * v;
)"},
    // A header's syntax stands after its directive, inside the class, namespace or function that
    // includes it.
    {"HeadersIncludedInsideABodyStandWhereIncluded", "includedinside.cpp",
     R"(line_comment: // Headers included insi ... a function.
simple_declaration type=class: class Host { public: #in ... int own; };
  class_head: class Host
    class_name: Host
  member_specification: { public: #include "memb ... " int own; }
    include_directive_quoted: #include "members.inc"
    member_declaration access=public @members.inc: int included;
      init_declarator @members.inc: included
        identifier @members.inc: included
    member_declaration access=public: int own;
      init_declarator: own
        identifier: own
namespace_definition: namespace space { #inclu ... tions.inc" }
  identifier: space
  namespace_body: { #include "declarations.inc" }
    include_directive_quoted: #include "declarations.inc"
    simple_declaration @declarations.inc: int declared;
      init_declarator @declarations.inc: declared
        identifier @declarations.inc: declared
simple_declaration type=function_definition: int run(int v) { #includ ... return v; }
  identifier: run
  parameter_declaration_clause: (int v)
    parameter_declaration_list: int v
      parameter_declaration: int v
        identifier: v
  function_body: { #include "statements.inc" return v; }
    compound_statement: { #include "statements.inc" return v; }
      include_directive_quoted: #include "statements.inc"
      statement @statements.inc: v += 1;
        expression_statement @statements.inc: v += 1;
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
    // struct S* p and friend class C& f() declare S and C on the way: no declaration of their own.
    {"ClassesDeclaredOnTheWayArePartOfTheirDeclaration", "declaredontheway.cpp",
     R"(line_comment: // Classes declared on t ... t name them.
simple_declaration type=struct: struct List { struct Nod ... t& list); };
  class_head: struct List
    class_name: List
  member_specification: { struct Node* head; fri ... st& list); }
    member_declaration access=public: struct Node* head;
      init_declarator: head
        identifier: head
    member_declaration access=public: friend class Stream& ope ... List& list);
      identifier: operator<<
      parameter_declaration_clause: (class Stream& out, const List& list)
        parameter_declaration_list: class Stream& out, const List& list
          parameter_declaration: class Stream& out
            identifier: out
          parameter_declaration: const List& list
            identifier: list
simple_declaration: void print(struct Printer* printer);
  identifier: print
  parameter_declaration_clause: (struct Printer* printer)
    parameter_declaration_list: struct Printer* printer
      parameter_declaration: struct Printer* printer
        identifier: printer
)"},
    // Constructs written inside one macro argument start where written; a macro-made parameter list
    // still has its clause.
    {"ConstructsInMacroArgumentsStandWhereWritten", "macroarguments.cpp",
     R"(line_comment: // Constructs written in ... macro's use.
simple_declaration: extern int RENAMED(scan, ... t), scan99);
  macro_call: RENAMED(scan, (const cha ... nt), scan99)
    identifier: scan
    parameter_declaration_clause: (const char* format, int count)
      parameter_declaration_list: const char* format, int count
        parameter_declaration: const char* format
          identifier: format
        parameter_declaration: int count
          identifier: count
simple_declaration type=struct: struct Fixed { Fixed() { ... PY(Fixed) };
  class_head: struct Fixed
    class_name: Fixed
  member_specification: { Fixed() {} NO_COPY(Fixed) }
    member_declaration type=function_definition access=public: Fixed() {}
      identifier: Fixed
      parameter_declaration_clause: ()
      function_body: {}
        compound_statement: {}
    member_declaration access=public: NO_COPY(Fixed)
      parameter_declaration_clause: NO_COPY(Fixed)
        parameter_declaration_list: NO_COPY(Fixed)
          parameter_declaration: NO_COPY(Fixed)
            macro_call: NO_COPY(Fixed)
              identifier: Fixed
simple_declaration type=function_definition: int all(int* v, int n) { ... return n; }
  identifier: all
  parameter_declaration_clause: (int* v, int n)
    parameter_declaration_list: int* v, int n
      parameter_declaration: int* v
        identifier: v
      parameter_declaration: int n
        identifier: n
  function_body: { CHECK_THAT([&]() { for ... return n; }
    compound_statement: { CHECK_THAT([&]() { for ... return n; }
      statement: CHECK_THAT([&]() { for ( ... true; }());
        selection_statement type=if: CHECK_THAT([&]() { for ( ... true; }());
          statement: CHECK_THAT([&]() { for ( ... true; }());
            jump_statement: CHECK_THAT([&]() { for ( ... true; }());
              macro_call: CHECK_THAT([&]() { for ( ... n true; }())
                compound_statement: { for (int i = 0; i < n; ... turn true; }
                  statement: for (int i = 0; i < n; + ... eturn false;
                    iteration_statement type=for: for (int i = 0; i < n; + ... eturn false;
                      condition: i < n
                      statement: if (v[i] < 0) return false;
                        selection_statement type=if: if (v[i] < 0) return false;
                          condition: v[i] < 0
                          statement: return false;
                            jump_statement: return false;
                  statement: return true;
                    jump_statement: return true;
      statement: RUN(n++; if (n > 3) n = 0;);
        iteration_statement type=do: RUN(n++; if (n > 3) n = 0;);
          statement: RUN(n++; if (n > 3) n = 0;)
            compound_statement: RUN(n++; if (n > 3) n = 0;)
              macro_call: RUN(n++; if (n > 3) n = 0;)
                statement: n++;
                  expression_statement: n++;
                statement: if (n > 3) n = 0;
                  selection_statement type=if: if (n > 3) n = 0;
                    condition: n > 3
                    statement: n = 0;
                      expression_statement: n = 0;
      statement: return n;
        jump_statement: return n;
)"},
    // Names that do not end where their letters and digits do, and operators' names.
    {"NamesEndWhereClangEndsThem", "names.cpp",
     R"(line_comment: // Names that clang read ... cter name, a
line_comment: // dollar sign, a line s ... f operators.
simple_declaration: int caf\u00e9 = 1;
  init_declarator: caf\u00e9 = 1
    identifier: caf\u00e9
simple_declaration: int a$b = 2;
  init_declarator: a$b = 2
    identifier: a$b
simple_declaration: int ab\ cd = 3;
  init_declarator: ab\ cd = 3
    identifier: ab\ cd
simple_declaration: int été = 4;
  init_declarator: été = 4
    identifier: été
simple_declaration type=struct: struct S { int x; };
  class_head: struct S
    class_name: S
  member_specification: { int x; }
    member_declaration access=public: int x;
      init_declarator: x
        identifier: x
declaration type=function_definition: template <class T> bool ... turn true; }
  identifier: operator==
  parameter_declaration_clause: (const S&, T)
    parameter_declaration_list: const S&, T
      parameter_declaration: const S&
      parameter_declaration: T
  function_body: { return true; }
    compound_statement: { return true; }
      statement: return true;
        jump_statement: return true;
simple_declaration: bool operator!=(const S&, const S&);
  identifier: operator!=
  parameter_declaration_clause: (const S&, const S&)
    parameter_declaration_list: const S&, const S&
      parameter_declaration: const S&
      parameter_declaration: const S&
simple_declaration: void f(int p\ q, int u8x, int R);
  identifier: f
  parameter_declaration_clause: (int p\ q, int u8x, int R)
    parameter_declaration_list: int p\ q, int u8x, int R
      parameter_declaration: int p\ q
        identifier: p\ q
      parameter_declaration: int u8x
        identifier: u8x
      parameter_declaration: int R
        identifier: R
simple_declaration type=enum: enum E\ F { A\ B };
  identifier: E\ F
  enum_specifier: { A\ B }
    identifier: A\ B
)"},
    // A coroutine keeps its body; co_yield ends after its operand, co_return is a jump.
    {"CoroutineBodiesAreWalked", "coroutines.cpp",
     R"(line_comment: // Coroutines: the body ... as a return.
namespace_definition: namespace std { template ... n {}; } }; }
  identifier: std
  namespace_body: { template <class R, cla ... n {}; } }; }
    declaration type=class: template <class R, class ... ise_type; };
      class_head: struct coroutine_traits
        class_name: coroutine_traits
      member_specification: { using promise_type = t ... mise_type; }
        member_declaration access=public: using promise_type = typ ... romise_type;
          init_declarator: promise_type = typename R::promise_type
            identifier: promise_type
    declaration type=class: template <class P = void ... urn {}; } };
      class_head: struct coroutine_handle
        class_name: coroutine_handle
      member_specification: { static coroutine_handl ... turn {}; } }
        member_declaration type=function_definition access=public: static coroutine_handle ... return {}; }
          identifier: from_address
          parameter_declaration_clause: (void*)
            parameter_declaration_list: void*
              parameter_declaration: void*
          exception_specification: noexcept
          function_body: { return {}; }
            compound_statement: { return {}; }
              statement: return {};
                jump_statement: return {};
simple_declaration type=struct: struct Ready { bool awai ... except {} };
  class_head: struct Ready
    class_name: Ready
  member_specification: { bool await_ready() noe ... oexcept {} }
    member_declaration type=function_definition access=public: bool await_ready() noexc ... turn true; }
      identifier: await_ready
      parameter_declaration_clause: ()
      exception_specification: noexcept
      function_body: { return true; }
        compound_statement: { return true; }
          statement: return true;
            jump_statement: return true;
    member_declaration type=function_definition access=public: template <class H> void ... noexcept {}
      identifier: await_suspend
      parameter_declaration_clause: (H)
        parameter_declaration_list: H
          parameter_declaration: H
      exception_specification: noexcept
      function_body: {}
        compound_statement: {}
    member_declaration type=function_definition access=public: void await_resume() noexcept {}
      identifier: await_resume
      parameter_declaration_clause: ()
      exception_specification: noexcept
      function_body: {}
        compound_statement: {}
simple_declaration type=struct: struct Task { struct pro ... n() {} }; };
  class_head: struct Task
    class_name: Task
  member_specification: { struct promise_type { ... on() {} }; }
    member_declaration type=struct access=public: struct promise_type { Ta ... tion() {} };
      class_head: struct promise_type
        class_name: promise_type
      member_specification: { Task get_return_object ... ption() {} }
        member_declaration type=function_definition access=public: Task get_return_object() { return {}; }
          identifier: get_return_object
          parameter_declaration_clause: ()
          function_body: { return {}; }
            compound_statement: { return {}; }
              statement: return {};
                jump_statement: return {};
        member_declaration type=function_definition access=public: Ready initial_suspend() { return {}; }
          identifier: initial_suspend
          parameter_declaration_clause: ()
          function_body: { return {}; }
            compound_statement: { return {}; }
              statement: return {};
                jump_statement: return {};
        member_declaration type=function_definition access=public: Ready final_suspend() no ... return {}; }
          identifier: final_suspend
          parameter_declaration_clause: ()
          exception_specification: noexcept
          function_body: { return {}; }
            compound_statement: { return {}; }
              statement: return {};
                jump_statement: return {};
        member_declaration type=function_definition access=public: Ready yield_value(int) { return {}; }
          identifier: yield_value
          parameter_declaration_clause: (int)
            parameter_declaration_list: int
              parameter_declaration: int
          function_body: { return {}; }
            compound_statement: { return {}; }
              statement: return {};
                jump_statement: return {};
        member_declaration type=function_definition access=public: void return_void() {}
          identifier: return_void
          parameter_declaration_clause: ()
          function_body: {}
            compound_statement: {}
        member_declaration type=function_definition access=public: void unhandled_exception() {}
          identifier: unhandled_exception
          parameter_declaration_clause: ()
          function_body: {}
            compound_statement: {}
simple_declaration type=function_definition: Task count(int n) { for ... co_return; }
  identifier: count
  parameter_declaration_clause: (int n)
    parameter_declaration_list: int n
      parameter_declaration: int n
        identifier: n
  function_body: { for (int i = 0; i < n; ... co_return; }
    compound_statement: { for (int i = 0; i < n; ... co_return; }
      statement: for (int i = 0; i < n; ++i) co_yield i;
        iteration_statement type=for: for (int i = 0; i < n; ++i) co_yield i;
          condition: i < n
          statement: co_yield i;
            expression_statement: co_yield i;
      statement: co_await Ready{};
        expression_statement: co_await Ready{};
      statement: co_yield {};
        expression_statement: co_yield {};
      statement: co_return;
        jump_statement: co_return;
)",
     "-std=c++20"},
    // A lambda's body is found wherever the lambda stands: in a member's or a constructor's
    // initialiser, a declaration, a for loop's head, a case label, a condition, a statement,
    // and also when a macro brings it or digraphs write its braces.
    {"LambdaBodiesInExpressions", "lambdas.cpp", 
     R"(line_comment: // Bodies inside express ... macro brings
line_comment: // and one written with digraphs.
simple_declaration type=struct: struct Holder { Holder() ... n 3; }(); };
  class_head: struct Holder
    class_name: Holder
  member_specification: { Holder() : value([] { ... rn 3; }(); }
    member_declaration type=function_definition access=public: Holder() : value([] { return 2; }()) {}
      identifier: Holder
      parameter_declaration_clause: ()
      compound_statement: { return 2; }
        statement: return 2;
          jump_statement: return 2;
      function_body: {}
        compound_statement: {}
    member_declaration access=public: int value = [] { return 3; }();
      init_declarator: value = [] { return 3; }()
        identifier: value
        compound_statement: { return 3; }
          statement: return 3;
            jump_statement: return 3;
simple_declaration type=function_definition: int pick(int n) { int ba ... n 4; %>(); }
  identifier: pick
  parameter_declaration_clause: (int n)
    parameter_declaration_list: int n
      parameter_declaration: int n
        identifier: n
  function_body: { int base = [n] { retur ... n 4; %>(); }
    compound_statement: { int base = [n] { retur ... n 4; %>(); }
      statement type=declaration: int base = [n] { return n; }();
        simple_declaration: int base = [n] { return n; }();
          init_declarator: base = [n] { return n; }()
            identifier: base
            compound_statement: { return n; }
              statement: return n;
                jump_statement: return n;
      statement: for (int i = [] { return ... ) base += i;
        iteration_statement type=for: for (int i = [] { return ... ) base += i;
          compound_statement: { return 0; }
            statement: return 0;
              jump_statement: return 0;
          condition: i < n
          statement: base += i;
            expression_statement: base += i;
      statement: switch (n) { case [] { r ... (); break; }
        selection_statement type=switch: switch (n) { case [] { r ... (); break; }
          condition: n
          statement: { case [] { return 5; }( ... (); break; }
            compound_statement: { case [] { return 5; }( ... (); break; }
              statement: case [] { return 5; }(): ... se = 0; }();
                labeled_statement: case [] { return 5; }(): ... se = 0; }();
                  compound_statement: { return 5; }
                    statement: return 5;
                      jump_statement: return 5;
                  statement: [&] { base = 0; }();
                    expression_statement: [&] { base = 0; }();
                      compound_statement: { base = 0; }
                        statement: base = 0;
                          expression_statement: base = 0;
              statement: break;
                jump_statement: break;
      statement: if ([&] { return base > ... eturn ONE();
        selection_statement type=if: if ([&] { return base > ... eturn ONE();
          condition: [&] { return base > 3; }()
            compound_statement: { return base > 3; }
              statement: return base > 3;
                jump_statement: return base > 3;
          statement: return ONE();
            jump_statement: return ONE();
              compound_statement: ONE
                statement: ONE
                  jump_statement: ONE
                    macro_call: ONE
      statement: return [] <% return 4; %>();
        jump_statement: return [] <% return 4; %>();
          compound_statement: <% return 4; %>
            statement: return 4;
              jump_statement: return 4;
)"},
};

// Empty fixture binding ShapeCase as the parameter type.
class GccfeShapes : public ::testing::TestWithParam<ShapeCase>
{
};

// Parses the fixture without extra options beyond the language standard, then compares the full
// outline.
TEST_P(GccfeShapes, SyntaxTreeIsTheExpectedOne)
{
    // The standard option comes first and the fixture's path last, as the only source.
    GccfeRun run({GetParam().standard, frontendFixture(GetParam().fixture)});
    // A fixture that does not parse cleanly fails here; its outline is still compared below if a
    // tree was written.
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    expectSoundStructure(run);
    // Without a syntax root there is nothing to outline, so the comparison is skipped and only the
    // checks above report.
    if (run.structure.syntaxRoot) {
        // The whole tree is compared at once, so a change in any one element, attribute or
        // shortened text fails the case.
        EXPECT_EQ(outline(run.structure), GetParam().outline);
    }
}

// Names each case after its name field; gtest requires these names to be unique.
INSTANTIATE_TEST_SUITE_P(Fixtures, GccfeShapes, ::testing::ValuesIn(shapeCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
