/*
 * Walks the cursors clang reports for preprocessing and keeps only #include directives and macro
 * uses, adding one decoration element for each whose span is valid. Include directives are also
 * recorded with their line and included file, in the order the cursors come.
 */
#include "preprocessing.h"

#include "trees/xmlrep.h"

void collectPreprocessing(const std::vector<CXCursor>& cursors, fePositions& positions,
                          feSourceFiles& files, feItemList& items,
                          std::vector<feDirective>& directives)
{
    for (CXCursor cursor : cursors) {
        if (cursor.kind != CXCursor_InclusionDirective && cursor.kind != CXCursor_MacroExpansion)
            continue;
        // No enclosing inclusion is assumed here, and a cursor whose span comes out invalid gets
        // no element at all.
        feSpan span = positions.cursorSpan(cursor, nullptr);
        if (!span.valid())
            continue;
        feSourceFile& file = files.get(span.file);
        int type = XML_MACRO_CALL;
        if (cursor.kind == CXCursor_InclusionDirective) {
            // The name's closing character tells <...> from "..." (a macro name counts as "").
            bool angled = file.text && span.end <= file.size && file.text[span.end - 1] == '>';
            type = angled ? XML_INCLUDE_DIRECTIVE_ANGLED : XML_INCLUDE_DIRECTIVE_QUOTED;
        }
        int item = addItem(items, type, span, -1);
        items[static_cast<size_t>(item)].decoration = true;
        if (cursor.kind == CXCursor_InclusionDirective) {
            int line = 0, column = 0;
            file.position(span.start, line, column);
            directives.push_back({span, line, clang_getIncludedFile(cursor), item});
        }
    }
}
