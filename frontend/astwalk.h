#ifndef RAVO_FRONTEND_ASTWALK_H
#define RAVO_FRONTEND_ASTWALK_H

#include "items.h"
#include "positions.h"
#include "sourcefiles.h"
#include "textscan.h"

#include <vector>

// Walks clang's syntax tree with an explicit stack (a long else-if chain nests thousands of
// levels deep) and turns declarations and statements into elements. Preprocessing cursors
// (include directives, macro uses) are handed back for their own pass.
class feAstWalk
{
public:
    feAstWalk(feSourceFiles& files, fePositions& positions, feItemList& items, bool mainFileOnly)
        : files(files), positions(positions), items(items), mainFileOnly(mainFileOnly)
    {
    }

    void run(CXTranslationUnit unit, std::vector<CXCursor>& preprocessing);

private:
    enum Context
    {
        NAMESPACE, // translation unit, namespace, extern "C" block
        CLASS,     // class body
        BODY,      // a statement position
        EXPRESSION // inside an expression or condition: only lambda bodies matter here
    };

    struct Frame
    {
        CXCursor cursor;
        Context context;
        int parent;
        const char* access;     // the member's access in a class body
        int group;              // index in groups of the declarations sharing its specifiers, or -1
        unsigned end = 0;       // the raw end of a statement's extent when its parent tells it
        feSpan holder;          // text known to hold the cursor, when known
        CXSourceRange extent{}; // the cursor's extent when its parent measured it
    };

    // Declarations that share their specifiers, with their extents where measured.
    struct Group
    {
        std::vector<CXCursor> cursors;
        std::vector<CXSourceRange> extents;
    };

    // Walk machinery.
    void pushAll(const std::vector<CXCursor>& cursors, Context context, int parent,
                 const feSpan& holder = feSpan());
    void process(const Frame& frame);
    static std::vector<CXCursor> childrenOf(CXCursor cursor);
    feSpan spanOf(CXCursor cursor, int parent);
    feSpan spanOf(CXSourceRange extent, int parent);
    int add(int type, const feSpan& span, int parent, const char* typeAttr = nullptr,
            const char* access = nullptr);
    feText textOf(const feSpan& span);

    // Declarations (declarations.cpp).
    void pushDeclarations(const std::vector<CXCursor>& cursors, Context context, int parent,
                          const char* defaultAccess);
    void declaration(const Frame& frame);
    bool isTemplateDeclaration(const feSpan& span);
    // measured, when given, holds the cursors' extents measured already (or null ranges).
    void declarationGroup(const std::vector<CXCursor>& group, Context context, int parent,
                          const char* access, const feSpan* whole,
                          const CXSourceRange* measured = nullptr);
    void declarationContent(CXCursor cursor, const feSpan& span, int parent);
    void classContent(CXCursor cursor, const feSpan& span, int parent);
    void enumContent(CXCursor cursor, const feSpan& span, int parent);
    void functionContent(CXCursor cursor, const feSpan& span, int parent);
    void namespaceContent(CXCursor cursor, const feSpan& span, int parent);
    feSpan functionName(CXCursor function, const feSpan& span);
    unsigned parameterClause(const feSpan& span, const feSpan& name,
                             const std::vector<CXCursor>& parameters, int parent);
    void exceptionSpecification(const feSpan& span, unsigned from, int parent);
    void functionBody(CXCursor body, int parent);
    void identifier(CXCursor cursor, int parent);

    // Statements (statements.cpp).
    void statement(const Frame& frame);
    static CXSourceRange statementExtent(CXCursor cursor, unsigned end);
    static CXCursor attributedStatement(CXCursor cursor);
    void conditionalStatement(CXCursor cursor, const feSpan& span, unsigned statementEnd,
                              int element);
    void tryBlock(const std::vector<CXCursor>& children, int parent);
    void compoundBody(CXCursor compound, int parent);
    void compoundBody(CXCursor compound, const feSpan& span, int parent);
    void expression(const Frame& frame);
    bool mayHoldBody(const feSpan& holder);
    feSpan withSemicolon(const feSpan& span, int parent);

    feSourceFiles& files;
    fePositions& positions;
    feItemList& items;
    bool mainFileOnly;
    std::vector<Frame> work;
    std::vector<Group> groups;
};

#endif
