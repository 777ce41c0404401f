/*
 * Drives the walk. run takes the translation unit's top-level cursors, records macro uses, hands
 * back preprocessing cursors and pushes the declarations as frames. process routes each popped
 * frame by context to the declaration, statement or expression handlers, which push further frames
 * instead of recursing. Spans are measured relative to the parent element's span, and add makes
 * elements in items.
 */
#include "astwalk.h"

static CXChildVisitResult collectChild(CXCursor child, CXCursor, CXClientData data)
{
    // Continue rather than Recurse: only the direct children are collected, in clang's order.
    static_cast<std::vector<CXCursor>*>(data)->push_back(child);
    return CXChildVisit_Continue;
}

std::vector<CXCursor> feAstWalk::childrenOf(CXCursor cursor)
{
    std::vector<CXCursor> children;
    children.reserve(8); // one allocation for nearly every cursor, not one per doubling
    clang_visitChildren(cursor, collectChild, &children);
    return children;
}

void feAstWalk::run(CXTranslationUnit unit, std::vector<CXCursor>& preprocessing)
{
    std::vector<CXCursor> declarations;
    for (CXCursor child : childrenOf(clang_getTranslationUnitCursor(unit))) {
        // A macro expansion is both recorded here and handed back with the other preprocessing
        // cursors.
        if (child.kind == CXCursor_MacroExpansion)
            positions.addMacroUse(child);
        if (clang_isPreprocessing(child.kind))
            preprocessing.push_back(child);
        else if (!mainFileOnly || clang_Location_isFromMainFile(clang_getCursorLocation(child)))
            declarations.push_back(child);
    }
    pushDeclarations(declarations, NAMESPACE, -1, nullptr);
    // Handlers push more frames while this loop runs; it ends once the last frame has been taken.
    while (!work.empty()) {
        Frame frame = work.back();
        work.pop_back();
        process(frame);
    }
}

// The stack pops the last pushed first: push in reverse so that cursors run in source order.
void feAstWalk::pushAll(const std::vector<CXCursor>& cursors, Context context, int parent,
                        const feSpan& holder)
{
    for (size_t i = cursors.size(); i-- > 0;)
        work.push_back({cursors[i], context, parent, nullptr, -1, 0, holder});
}

void feAstWalk::process(const Frame& frame)
{
    switch (frame.context) {
    case NAMESPACE:
    case CLASS:
        declaration(frame);
        break;
    case BODY:
        statement(frame);
        break;
    case EXPRESSION:
        expression(frame);
        break;
    }
}

feSpan feAstWalk::spanOf(CXCursor cursor, int parent)
{
    return spanOf(clang_getCursorExtent(cursor), parent);
}

feSpan feAstWalk::spanOf(CXSourceRange extent, int parent)
{
    // At top level, parent is -1 and there is no enclosing span to measure against.
    return positions.span(extent, parent >= 0 ? &items[parent].span : nullptr);
}

int feAstWalk::add(int type, const feSpan& span, int parent, const char* typeAttr,
                   const char* access)
{
    // No element is made for an invalid span, and answering the parent lets the caller's children
    // attach there instead.
    if (!span.valid())
        return parent;
    return addItem(items, type, span, parent, typeAttr, access);
}

feText feAstWalk::textOf(const feSpan& span)
{
    if (!span.file)
        return {"", 0};
    feSourceFile& file = files.get(span.file);
    return {file.text ? file.text : "", file.text ? static_cast<unsigned>(file.size) : 0u};
}
