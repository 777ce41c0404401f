// Statements inside function bodies, and the lambda bodies found inside expressions.
#include "astwalk.h"

#include "trees/xmlrep.h"

#include <algorithm>
#include <array>
#include <cctype>

// Statements and declarations end in a semicolon that clang leaves out of their extent. One
// that a macro makes inside another construct ends with that one, not at the semicolon after
// the macro's use.
feSpan feAstWalk::withSemicolon(const feSpan& span, int parent)
{
    if (!span.valid())
        return span;
    feText text = textOf(span);
    unsigned next = text.skipSpace(span.end);
    feSpan result = span;
    if (text.at(next, ';'))
        result.end = next + 1;
    if (parent >= 0) {
        const feSpan& outer = items[static_cast<size_t>(parent)].span;
        if (outer.file == span.file && outer.instance == span.instance && span.start < outer.end &&
            result.end > outer.end)
            result.end = std::max(span.end, outer.end);
    }
    return result;
}

void feAstWalk::compoundBody(CXCursor compound, int parent)
{
    compoundBody(compound, spanOf(compound, parent), parent);
}

void feAstWalk::compoundBody(CXCursor compound, const feSpan& span, int parent)
{
    int element = add(XML_COMPOUND_STATEMENT, span, parent);
    pushAll(childrenOf(compound), BODY, element);
}

// The statement that ends an if, switch, while, for or label (its last child) ends where that
// one ends: clang would find the end again by walking down the whole chain of else-ifs or
// cases below it, for each of them. Its start is where it starts.
CXSourceRange feAstWalk::statementExtent(CXCursor cursor, unsigned end)
{
    if (!end || !clang_isStatement(cursor.kind))
        return clang_getCursorExtent(cursor);
    CXSourceLocation start = clang_getCursorLocation(cursor);
    return {{start.ptr_data[0], start.ptr_data[1]}, start.int_data, end};
}

// Clang shows an attributed statement ([[likely]] return x;) as an unexposed statement whose
// only child is the statement itself; null for anything else.
CXCursor feAstWalk::attributedStatement(CXCursor cursor)
{
    if (cursor.kind != CXCursor_UnexposedStmt)
        return clang_getNullCursor();
    std::vector<CXCursor> children = childrenOf(cursor);
    if (children.size() != 1 ||
        !(clang_isStatement(children[0].kind) || clang_isExpression(children[0].kind)))
        return clang_getNullCursor();
    return children[0];
}

void feAstWalk::statement(const Frame& frame)
{
    CXCursor cursor = frame.cursor;
    CXSourceRange extent =
        frame.extent.begin_int_data ? frame.extent : statementExtent(cursor, frame.end);
    feSpan span = spanOf(extent, frame.parent);
    // co_return is a return of its own that clang shows as an unexposed statement.
    bool coReturn = cursor.kind == CXCursor_UnexposedStmt && span.textual &&
                    textOf(span).isWord(span.start, "co_return");
    // The attributes belong to the statement's extent, the statement's kind decides its shape.
    for (CXCursor inner; !coReturn && cursor.kind == CXCursor_UnexposedStmt &&
                         !clang_Cursor_isNull(inner = attributedStatement(cursor));)
        cursor = inner;
    // A statement that ends in a sub-statement ends where that one's semicolon does.
    if (cursor.kind != CXCursor_CompoundStmt && cursor.kind != CXCursor_CXXTryStmt &&
        cursor.kind != CXCursor_DeclStmt)
        span = withSemicolon(span, frame.parent);
    switch (coReturn ? CXCursor_ReturnStmt : cursor.kind) {
    case CXCursor_CompoundStmt:
        compoundBody(cursor, span, add(XML_STATEMENT, span, frame.parent));
        return;
    case CXCursor_IfStmt:
    case CXCursor_SwitchStmt: {
        int wrapper = add(XML_STATEMENT, span, frame.parent);
        conditionalStatement(cursor, span, extent.end_int_data,
                             add(XML_SELECTION_STATEMENT, span, wrapper,
                                 cursor.kind == CXCursor_IfStmt ? "if" : "switch"));
        return;
    }
    case CXCursor_WhileStmt:
    case CXCursor_ForStmt:
    case CXCursor_CXXForRangeStmt:
    case CXCursor_DoStmt: {
        const char* type = cursor.kind == CXCursor_WhileStmt ? "while"
                           : cursor.kind == CXCursor_DoStmt  ? "do"
                                                             : "for";
        int wrapper = add(XML_STATEMENT, span, frame.parent);
        conditionalStatement(cursor, span, cursor.kind == CXCursor_DoStmt ? 0 : extent.end_int_data,
                             add(XML_ITERATION_STATEMENT, span, wrapper, type));
        return;
    }
    case CXCursor_ReturnStmt:
    case CXCursor_BreakStmt:
    case CXCursor_ContinueStmt:
    case CXCursor_GotoStmt:
    case CXCursor_IndirectGotoStmt: {
        int jump = add(XML_JUMP_STATEMENT, span, add(XML_STATEMENT, span, frame.parent));
        pushAll(childrenOf(cursor), EXPRESSION, jump, span);
        return;
    }
    case CXCursor_LabelStmt:
    case CXCursor_CaseStmt:
    case CXCursor_DefaultStmt: {
        // The labelled statement comes last; a case's value comes before it.
        int label = add(XML_LABELED_STATEMENT, span, add(XML_STATEMENT, span, frame.parent));
        std::vector<CXCursor> children = childrenOf(cursor);
        if (children.empty())
            return;
        work.push_back({children.back(), BODY, label, nullptr, -1, extent.end_int_data, feSpan()});
        children.pop_back();
        pushAll(children, EXPRESSION, label, span);
        return;
    }
    case CXCursor_NullStmt:
        add(XML_EXPRESSION_STATEMENT, span, add(XML_STATEMENT, span, frame.parent));
        return;
    case CXCursor_DeclStmt: {
        int wrapper = add(XML_STATEMENT, span, frame.parent, "declaration");
        std::vector<CXCursor> declarations = childrenOf(cursor);
        if (!declarations.empty())
            declarationGroup(declarations, BODY, wrapper, nullptr, &span);
        return;
    }
    case CXCursor_CXXTryStmt:
        tryBlock(childrenOf(cursor),
                 add(XML_TRY_BLOCK, span, add(XML_STATEMENT, span, frame.parent)));
        return;
    default:
        break;
    }
    if (clang_isExpression(cursor.kind)) {
        int element = add(XML_EXPRESSION_STATEMENT, span, add(XML_STATEMENT, span, frame.parent));
        expression({cursor, EXPRESSION, element, nullptr, -1, 0, span});
        return;
    }
    // Other statements (asm, attributed, ...): the wrapper, and whatever they hold.
    int wrapper = add(XML_STATEMENT, span, frame.parent);
    std::vector<Frame> frames;
    for (CXCursor child : childrenOf(cursor))
        frames.push_back({child, clang_isStatement(child.kind) ? BODY : EXPRESSION, wrapper,
                          nullptr, -1, 0, span});
    for (size_t i = frames.size(); i-- > 0;)
        work.push_back(frames[i]);
}

// The parenthesised head of if, switch, while, for and do: the condition element, and which
// children lie in the head (expressions) or after it (statements). statementEnd is the raw end
// of the statement's extent, which its last child shares (0 for do: its last child ends
// earlier).
void feAstWalk::conditionalStatement(CXCursor cursor, const feSpan& span, unsigned statementEnd,
                                     int element)
{
    std::vector<CXCursor> children = childrenOf(cursor);
    // Measured once: the statements among them measure no more.
    std::vector<CXSourceRange> extents(children.size());
    auto extentOf = [&](size_t i) {
        if (!extents[i].begin_int_data)
            extents[i] = statementExtent(children[i], i + 1 == children.size() ? statementEnd : 0);
        return extents[i];
    };
    feText text = textOf(span);
    text.limit = std::min(text.limit, span.end);
    unsigned open = text.limit, close = text.limit;
    if (span.textual) {
        unsigned pos = text.wordEnd(span.start);
        if (cursor.kind == CXCursor_DoStmt && !children.empty()) {
            feSpan body = withSemicolon(spanOf(extentOf(0), element), element);
            pos = body.valid() && body.file == span.file ? text.skipSpace(body.end) : text.limit;
            pos = text.isWord(pos, "while") ? text.wordEnd(pos) : text.limit;
        }
        pos = text.skipSpace(pos);
        if (text.isWord(pos, "constexpr"))
            pos = text.skipSpace(text.wordEnd(pos));
        if (text.at(pos, '(')) {
            open = pos;
            close = text.matchBracket(pos);
        }
    }
    int condition = element;
    // What stands in the head is held by the parentheses.
    feSpan head = close < text.limit ? fePositions::within(span, open, close + 1) : span;
    if (close < text.limit) {
        // for (init; condition; step) tests its middle; an init-statement before the
        // condition of if, switch or a range-for is not part of it.
        feText head{text.text, close};
        unsigned first = head.findTopLevel(open + 1, ';');
        unsigned start = text.skipSpace(first < close ? first + 1 : open + 1), end = close;
        if (cursor.kind == CXCursor_ForStmt) {
            end = first < close ? head.findTopLevel(first + 1, ';') : close;
            if (end >= close)
                start = close;
        }
        while (end > start && std::isspace(static_cast<unsigned char>(text.text[end - 1])))
            --end;
        if (start < end)
            condition = add(XML_CONDITION, fePositions::within(span, start, end), element);
    }
    std::vector<Frame> frames;
    frames.reserve(children.size());
    for (size_t i = 0; i < children.size(); ++i) {
        CXCursor child = children[i];
        unsigned childEnd = i + 1 == children.size() ? statementEnd : 0;
        bool inHead;
        if (close < text.limit) {
            // A child whose location lies between the parentheses stands in the head, and
            // needs no extent: clang measures an extent's last token with its lexer. Only
            // the others are measured.
            CXFile file = nullptr;
            unsigned at = 0;
            positions.expansionOffset(clang_getCursorLocation(child), file, at);
            inHead = file == span.file && at > open && at < close;
            if (!inHead) {
                feSpan childSpan = spanOf(extentOf(i), element);
                inHead = childSpan.file == span.file && childSpan.start > open &&
                         childSpan.start < close;
            }
        } else if (cursor.kind == CXCursor_DoStmt) {
            inHead = !frames.empty(); // the body comes first, then the condition
        } else {
            // A macro made the head: declarations there are init-statements, not bodies.
            inHead = !clang_isStatement(child.kind) || child.kind == CXCursor_DeclStmt;
        }
        frames.push_back({child, inHead ? EXPRESSION : BODY, inHead ? condition : element, nullptr,
                          -1, childEnd, head, extents[i]});
    }
    for (size_t i = frames.size(); i-- > 0;)
        work.push_back(frames[i]);
}

void feAstWalk::tryBlock(const std::vector<CXCursor>& children, int parent)
{
    if (children.empty())
        return;
    if (children.front().kind == CXCursor_CompoundStmt)
        compoundBody(children.front(), parent);
    if (children.size() < 2)
        return;
    feSpan first = spanOf(children[1], parent), last = spanOf(children.back(), parent);
    int handlers = parent;
    if (first.valid() && last.valid() && first.file == last.file)
        handlers = add(XML_HANDLER_SEQ, fePositions::within(first, first.start, last.end), parent);
    for (size_t i = 1; i < children.size(); ++i)
        for (CXCursor part : childrenOf(children[i]))
            if (part.kind == CXCursor_CompoundStmt)
                compoundBody(part, handlers);
}

static CXChildVisitResult collectBodies(CXCursor cursor, CXCursor, CXClientData data)
{
    if (cursor.kind != CXCursor_CompoundStmt)
        return CXChildVisit_Recurse;
    static_cast<std::vector<CXCursor>*>(data)->push_back(cursor);
    return CXChildVisit_Continue;
}

// Whether the text that holds an expression may bring in a body: a brace (also as a digraph
// or trigraph, or split by a line splice), a directive, or a macro's use. Unknown or macro-made
// text may.
bool feAstWalk::mayHoldBody(const feSpan& holder)
{
    if (!holder.valid() || !holder.textual)
        return true;
    feText text = textOf(holder);
    if (holder.end > text.limit)
        return true;
    // Most bytes start none of these: one look in a table passes them.
    static const auto starts = [] {
        std::array<bool, 256> table{};
        for (unsigned char c : {'{', '#', '\\', '<', '%', '?'})
            table[c] = true;
        return table;
    }();
    for (unsigned pos = holder.start; pos < holder.end; ++pos) {
        char c = text.text[pos];
        if (!starts[static_cast<unsigned char>(c)])
            continue;
        char next = pos + 1 < holder.end ? text.text[pos + 1] : '\0';
        if (c == '{' || c == '#' || c == '\\' || (c == '<' && next == '%') ||
            (c == '%' && next == ':') || (c == '?' && next == '?'))
            return true;
    }
    return positions.hasMacroUse(holder.file, holder.start, holder.end);
}

// Expressions hold statements only inside lambdas, blocks and statement expressions, whose
// bodies are the only compound statements an expression can hold. One recursive visit finds
// them (it runs on the walk's large stack); text without a way to a body needs none.
void feAstWalk::expression(const Frame& frame)
{
    std::vector<CXCursor> bodies;
    if (frame.cursor.kind == CXCursor_CompoundStmt)
        bodies.push_back(frame.cursor);
    else if (mayHoldBody(frame.holder))
        clang_visitChildren(frame.cursor, collectBodies, &bodies);
    for (CXCursor body : bodies)
        compoundBody(body, frame.parent);
}
