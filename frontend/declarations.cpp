// Declarations at namespace and class level: the wrapper element, class and enum bodies,
// functions with their parameters and bodies, namespaces.
#include "astwalk.h"

#include "trees/xmlrep.h"

#include <algorithm>
#include <cctype>
#include <unordered_set>

static bool isClassKind(CXCursorKind kind)
{
    return kind == CXCursor_StructDecl || kind == CXCursor_UnionDecl ||
           kind == CXCursor_ClassDecl || kind == CXCursor_ClassTemplate ||
           kind == CXCursor_ClassTemplatePartialSpecialization;
}

static bool isTagKind(CXCursorKind kind)
{
    return isClassKind(kind) || kind == CXCursor_EnumDecl;
}

static bool isFunctionKind(CXCursorKind kind)
{
    return kind == CXCursor_FunctionDecl || kind == CXCursor_CXXMethod ||
           kind == CXCursor_Constructor || kind == CXCursor_Destructor ||
           kind == CXCursor_ConversionFunction || kind == CXCursor_FunctionTemplate;
}

// Declarations that may share one list of specifiers: struct S { } a, *b; typedef enum { } E;
static bool isGroupable(CXCursorKind kind)
{
    return kind == CXCursor_StructDecl || kind == CXCursor_UnionDecl ||
           kind == CXCursor_ClassDecl || kind == CXCursor_EnumDecl || kind == CXCursor_VarDecl ||
           kind == CXCursor_FieldDecl || kind == CXCursor_TypedefDecl;
}

// Cursors below a declaration that are not declarations of their own.
static bool isIgnored(CXCursorKind kind)
{
    return clang_isReference(kind) || clang_isAttribute(kind) || clang_isExpression(kind) ||
           clang_isStatement(kind) || clang_isPreprocessing(kind) ||
           kind == CXCursor_TemplateTypeParameter || kind == CXCursor_NonTypeTemplateParameter ||
           kind == CXCursor_TemplateTemplateParameter || kind == CXCursor_CXXBaseSpecifier ||
           kind == CXCursor_ParmDecl;
}

static const char* tagName(CXCursor cursor)
{
    switch (cursor.kind) {
    case CXCursor_StructDecl:
        return "struct";
    case CXCursor_UnionDecl:
        return "union";
    case CXCursor_EnumDecl:
        return "enum";
    default:
        return "class";
    }
}

static const char* accessName(CX_CXXAccessSpecifier access)
{
    // Public covers CX_CXXPublic and an invalid specifier alike.
    switch (access) {
    case CX_CXXProtected:
        return "protected";
    case CX_CXXPrivate:
        return "private";
    default:
        return "public";
    }
}

static bool isPrivateByDefault(CXCursor cursor)
{
    CXCursorKind kind = cursor.kind;
    // A template is judged by the kind of class it declares: template<class T> struct S is public
    // by default, and template<class T> class C is private.
    if (kind == CXCursor_ClassTemplate || kind == CXCursor_ClassTemplatePartialSpecialization)
        kind = clang_getTemplateCursorKind(cursor);
    return kind == CXCursor_ClassDecl;
}

static bool hasSpelling(CXCursor cursor)
{
    CXString name = clang_getCursorSpelling(cursor);
    // An empty spelling marks an unnamed declaration; the string is disposed of before answering.
    bool named = clang_getCString(name)[0] != '\0';
    clang_disposeString(name);
    return named;
}

// struct S* p; and friend class C& f(); declare S and C on the way, and clang lists them
// before the declaration that holds them: they are part of it.
static bool mayBeDeclaredOnTheWay(CXCursor cursor)
{
    return isTagKind(cursor.kind) && !clang_isCursorDefinition(cursor);
}

static bool isDeclaredOnTheWay(const feSpan& own, const feSpan& holder)
{
    // own must lie inside holder, in the same file and instance, and be strictly shorter. For
    // struct S* p; the S declaration covering "struct S" lies inside p's "struct S* p", so it is
    // dropped.
    return own.valid() && holder.valid() && own.file == holder.file &&
           own.instance == holder.instance && holder.start <= own.start && own.end <= holder.end &&
           holder.end - holder.start > own.end - own.start;
}

void feAstWalk::pushDeclarations(const std::vector<CXCursor>& cursors, Context context, int parent,
                                 const char* defaultAccess)
{
    // Frames are collected first and pushed in reverse, so the stack hands them out in source
    // order.
    std::vector<Frame> frames;
    const char* access = defaultAccess;
    const feSpan* enclosing = parent >= 0 ? &items[parent].span : nullptr;
    // Clang lists the definitions that it instantiates from a template (a static member's,
    // a variable template's) where it instantiated them, with the template's own place.
    std::unordered_set<unsigned> places;
    // Each is measured once at most: the frames take along what was measured.
    std::vector<CXSourceRange> extents(cursors.size());
    auto extentAt = [&](size_t index) {
        // A zero begin_int_data marks an extent not yet measured, since the vector starts all
        // zero.
        if (!extents[index].begin_int_data)
            extents[index] = clang_getCursorExtent(cursors[index]);
        return extents[index];
    };
    for (size_t i = 0; i < cursors.size();) {
        CXCursor cursor = cursors[i];
        // An access specifier makes no frame and sets the access of every member after it.
        if (cursor.kind == CXCursor_CXXAccessSpecifier) {
            access = accessName(clang_getCXXAccessSpecifier(cursor));
            ++i;
            continue;
        }
        // Three kinds of cursor are skipped: those that are not declarations, a second cursor at a
        // place already taken, and a tag that is only declared inside the next declaration.
        // Ignored cursors never enter places, because the test stops before the insertion.
        if (isIgnored(cursor.kind) ||
            !places.insert(clang_getCursorLocation(cursor).int_data).second ||
            (i + 1 < cursors.size() && mayBeDeclaredOnTheWay(cursor) &&
             isDeclaredOnTheWay(positions.span(extentAt(i), enclosing),
                                positions.span(extentAt(i + 1), enclosing)))) {
            ++i;
            continue;
        }
        // Declarations that overlap share their specifiers.
        size_t next = i + 1;
        if (isGroupable(cursor.kind)) {
            feSpan first = positions.span(extentAt(i), enclosing);
            unsigned start = first.start, end = first.end;
            // Followers join while they are groupable and overlap the running union [start, end).
            // For struct S { } a, *b; the spans of a and b both begin at struct, so all three form
            // one group.
            for (; next < cursors.size() && isGroupable(cursors[next].kind); ++next) {
                feSpan span = positions.span(extentAt(next), enclosing);
                if (!first.valid() || span.file != first.file || span.instance != first.instance ||
                    span.start >= end || span.end <= start)
                    break;
                // Their places are taken too, so a later cursor at the same place is skipped.
                places.insert(clang_getCursorLocation(cursors[next]).int_data);
                start = std::min(start, span.start);
                end = std::max(end, span.end);
            }
        }
        int group = -1;
        // A single cursor makes no group; its frame then carries its own extent, which may still
        // be unmeasured.
        if (next > i + 1) {
            group = static_cast<int>(groups.size());
            groups.push_back({{cursors.begin() + static_cast<long>(i),
                               cursors.begin() + static_cast<long>(next)},
                              {extents.begin() + static_cast<long>(i),
                               extents.begin() + static_cast<long>(next)}});
        }
        // The frame takes extents[i] whether measured or not; declarationGroup measures it when it
        // is a null range.
        frames.push_back({cursor, context, parent, access, group, 0, feSpan(), extents[i]});
        i = next;
    }
    for (size_t i = frames.size(); i-- > 0;)
        work.push_back(frames[i]);
}

// Clang leaves variable templates unexposed: a declaration that starts with "template".
bool feAstWalk::isTemplateDeclaration(const feSpan& span)
{
    return span.valid() && span.textual && textOf(span).isWord(span.start, "template");
}

void feAstWalk::declaration(const Frame& frame)
{
    // The moved-from entry stays in groups as an empty shell, so the indices held by other frames
    // remain valid.
    if (frame.group >= 0) {
        // Taken out: walking it may add groups and move the list.
        Group group = std::move(groups[static_cast<size_t>(frame.group)]);
        declarationGroup(group.cursors, frame.context, frame.parent, frame.access, nullptr,
                         group.extents.data());
        return;
    }
    CXCursorKind kind = frame.cursor.kind;
    // Unexposed declarations other than variable templates are opened the same way, so their
    // children join the enclosing scope under the same parent and access.
    if (kind == CXCursor_LinkageSpec ||
        (kind == CXCursor_UnexposedDecl &&
         !isTemplateDeclaration(spanOf(frame.cursor, frame.parent)))) {
        // extern "C" { ... } holds declarations of the enclosing scope.
        pushDeclarations(childrenOf(frame.cursor), frame.context, frame.parent, frame.access);
        return;
    }
    // A lone declaration is a group of one, with whatever extent pushDeclarations measured.
    declarationGroup({frame.cursor}, frame.context, frame.parent, frame.access, nullptr,
                     &frame.extent);
}

void feAstWalk::declarationGroup(const std::vector<CXCursor>& group, Context context, int parent,
                                 const char* access, const feSpan* whole,
                                 const CXSourceRange* measured)
{
    const feSpan* enclosing = parent >= 0 ? &items[parent].span : nullptr;
    // The primary cursor is the group's first tag definition, or else its first cursor; for
    // typedef struct { } T; it is the struct.
    CXCursor primary = group.front();
    for (CXCursor cursor : group)
        if (isTagKind(cursor.kind) && clang_isCursorDefinition(cursor)) {
            primary = cursor;
            break;
        }
    // typedef struct { } T; starts with the typedef, which comes second.
    std::vector<feSpan> spans;
    for (size_t i = 0; i < group.size(); ++i) {
        // The first span is measured against the parent's, the others against the first. A
        // measured extent is used unless it is a null range.
        CXSourceRange extent =
            measured && measured[i].begin_int_data ? measured[i] : clang_getCursorExtent(group[i]);
        spans.push_back(positions.span(extent, spans.empty() ? enclosing : &spans[0]));
    }
    feSpan span = spans.front();
    // The whole declaration is the union of the spans that share the first one's file and
    // instance; the others are left out.
    for (const feSpan& other : spans)
        if (other.valid() && other.file == span.file && other.instance == span.instance) {
            span.start = std::min(span.start, other.start);
            span.end = std::max(span.end, other.end);
        }
    // A given whole span is used as it stands; otherwise the union passes through withSemicolon.
    span = whole ? *whole : withSemicolon(span, parent);
    if (!span.valid()) {
        // Clang may lose a broken namespace's extent; its declarations still count.
        if (primary.kind == CXCursor_Namespace)
            pushDeclarations(childrenOf(primary), NAMESPACE, parent, nullptr);
        return;
    }

    if (primary.kind == CXCursor_Namespace) {
        // The element spans the whole declaration, while the content works from the namespace's
        // own extent in spans.front().
        namespaceContent(primary, spans.front(), add(XML_NAMESPACE_DEFINITION, span, parent));
        return;
    }
    CXCursor content = primary;
    // A friend's element covers the friend declaration, but its content is the function or tag it
    // declares, when one is among its children.
    if (primary.kind == CXCursor_FriendDecl) {
        std::vector<CXCursor> inner = childrenOf(primary);
        auto declared = std::find_if(inner.begin(), inner.end(), [](CXCursor c) {
            return isFunctionKind(c.kind) || isTagKind(c.kind);
        });
        if (declared != inner.end())
            content = *declared;
    }
    // template struct S<int>; and extern template ... name a definition made elsewhere.
    feText text = textOf(span);
    bool isInstantiation = false;
    if (span.textual) {
        // For template struct S<int>; the word after template is struct, not '<', and the struct
        // names its template, so this is an instantiation; extern template is read the same way
        // after extern. It gets its wrapper element but no type and no content.
        unsigned at =
            text.isWord(span.start, "extern") ? text.skipSpace(span.start + 6) : span.start;
        isInstantiation = text.isWord(at, "template") && !text.at(text.skipSpace(at + 8), '<') &&
                          !clang_Cursor_isNull(clang_getSpecializedCursorTemplate(content));
    }
    bool definition = clang_isCursorDefinition(content) && !isInstantiation;
    const char* type = nullptr;
    // Only definitions get a type attribute: the tag's keyword, or function_definition.
    if (definition && isTagKind(content.kind))
        type = tagName(content);
    else if (definition && isFunctionKind(content.kind))
        type = "function_definition";

    // template<...> heads a template; template<> an explicit specialisation.
    bool isTemplate = false, isSpecialization = false;
    // For template<> void f<int>(); the first non-blank after '<' is '>'. The declaration then
    // sits inside an explicit specialisation element, which becomes the parent.
    if (span.textual && text.isWord(span.start, "template")) {
        unsigned angle = text.skipSpace(span.start + 8);
        if (text.at(angle, '<')) {
            isSpecialization = text.at(text.skipSpace(angle + 1), '>');
            isTemplate = !isSpecialization;
        }
    }
    if (isSpecialization)
        parent = add(XML_EXPLICIT_SPECIALIZATION, span, parent);

    bool isUsing =
        primary.kind == CXCursor_UsingDirective || primary.kind == CXCursor_UsingDeclaration;
    int usingType =
        primary.kind == CXCursor_UsingDirective ? XML_USING_DIRECTIVE : XML_USING_DECLARATION;
    int element;
    // In a class, every declaration is a member declaration whose access defaults to public. At
    // namespace level, a using directive or declaration gets no wrapper, and a template definition
    // becomes a declaration rather than a simple one.
    if (context == CLASS)
        element = add(XML_MEMBER_DECLARATION, span, parent, type, access ? access : "public");
    else if (isUsing)
        element = parent;
    else
        element = add(isTemplate && definition ? XML_DECLARATION : XML_SIMPLE_DECLARATION, span,
                      parent, type);
    if (isUsing) {
        // The using element goes straight under the wrapper, or under the parent when there is no
        // wrapper.
        add(usingType, span, element);
        return;
    }
    if (isInstantiation)
        return;
    // Only a friend whose declared entity was found differs in kind from its primary; that
    // entity's span is measured within the friend's.
    if (content.kind != primary.kind) {
        declarationContent(content, positions.cursorSpan(content, &span), element);
        return;
    }
    // Each cursor of the group is described with its own span, under one wrapper.
    for (size_t i = 0; i < group.size(); ++i)
        declarationContent(group[i], spans[i], element);
}

void feAstWalk::declarationContent(CXCursor cursor, const feSpan& span, int parent)
{
    CXCursorKind kind = cursor.kind;
    // Class and enum declarations without a body add nothing below the wrapper.
    if (isFunctionKind(kind)) {
        functionContent(cursor, span, parent);
    } else if (isClassKind(kind)) {
        if (clang_isCursorDefinition(cursor))
            classContent(cursor, span, parent);
    } else if (kind == CXCursor_EnumDecl) {
        if (clang_isCursorDefinition(cursor))
            enumContent(cursor, span, parent);
    } else if (kind == CXCursor_VarDecl || kind == CXCursor_FieldDecl ||
               kind == CXCursor_TypedefDecl || kind == CXCursor_TypeAliasDecl ||
               (kind == CXCursor_UnexposedDecl && isTemplateDeclaration(span))) {
        // The declarator runs from the declared name to the end of the initialiser.
        feSpan name;
        if (hasSpelling(cursor))
            name = positions.writtenNameSpan(cursor, &span);
        bool named = name.valid();
        feSpan declarator = span;
        // The name counts only when it starts inside the span. For static int count = 0 the
        // declarator starts at count; without a usable name it covers the whole span.
        if (named && name.file == span.file && name.start >= span.start && name.start < span.end)
            declarator.start = name.start;
        int element = add(XML_INIT_DECLARATOR, declarator, parent);
        if (named)
            add(XML_IDENTIFIER, name, element);
        // Initialisers of variables and fields are walked as expressions under the declarator,
        // with the declaration's span as holder.
        if (kind == CXCursor_VarDecl || kind == CXCursor_FieldDecl)
            for (CXCursor child : childrenOf(cursor))
                if (clang_isExpression(child.kind))
                    work.push_back({child, EXPRESSION, element, nullptr, -1, 0, span});
    }
}

void feAstWalk::identifier(CXCursor cursor, int parent)
{
    // Nothing is added for an anonymous or unnamed declaration, nor when the written name cannot
    // be placed.
    if (clang_Cursor_isAnonymous(cursor) || !hasSpelling(cursor))
        return;
    const feSpan* enclosing = parent >= 0 ? &items[parent].span : nullptr;
    feSpan name = positions.writtenNameSpan(cursor, enclosing);
    if (name.valid())
        add(XML_IDENTIFIER, name, parent);
}

static bool isClassKey(const feText& text, unsigned at)
{
    return text.isWord(at, "class") || text.isWord(at, "struct") || text.isWord(at, "union");
}

// Where the class key starts: after template<...> when there is one.
static unsigned headStart(const feText& text, unsigned start)
{
    // For template<class T> class X the answer is the start of class. Without '<', or when no
    // closing '>' is matched within the text, the answer is the span's start.
    if (!text.isWord(start, "template"))
        return start;
    unsigned angle = text.skipSpace(start + 8);
    if (!text.at(angle, '<'))
        return start;
    unsigned close = text.matchBracket(angle);
    return close < text.limit ? text.skipSpace(close + 1) : start;
}

// The opening brace of a body that ends the span, searched from 'from'.
static unsigned bodyBrace(const feText& text, const feSpan& span, unsigned from)
{
    // The search runs only when the span is read from text and ends with '}'. It finds the first
    // top-level '{' from 'from', in text cut off at the span's end, or answers that end when there
    // is none.
    if (!span.textual || span.end == 0 || text.text[span.end - 1] != '}' || from >= span.end)
        return span.end;
    feText inside{text.text, span.end};
    unsigned brace = inside.findTopLevel(from, '{');
    return brace < span.end ? brace : span.end;
}

// The body of a class, enum or namespace: from its brace, or, when a macro makes the
// construct, the whole construct (the macro's use holds the body). Invalid when there is none.
static feSpan bodySpan(const feText& text, const feSpan& span, unsigned from)
{
    unsigned brace = bodyBrace(text, span, from);
    // A textual span without a brace gives an invalid span, so no body element is made and the
    // members go to the parent.
    if (brace < span.end)
        return fePositions::within(span, brace, span.end);
    return span.textual ? feSpan() : span;
}

void feAstWalk::classContent(CXCursor cursor, const feSpan& span, int parent)
{
    std::vector<CXCursor> children = childrenOf(cursor), bases, members;
    // Base specifiers feed the base clause; every other child is a member candidate for
    // pushDeclarations.
    for (CXCursor child : children)
        (child.kind == CXCursor_CXXBaseSpecifier ? bases : members).push_back(child);
    feText text = textOf(span);
    feSpan name;
    if (!clang_Cursor_isAnonymous(cursor))
        name = positions.writtenNameSpan(cursor, &span);
    // An unnamed class that a typedef names lies at its class key, which names nothing.
    bool named = name.valid() && name.file == span.file && name.start >= span.start &&
                 name.end <= span.end && !isClassKey(text, name.start);
    unsigned start = span.textual ? headStart(text, span.start) : span.start;
    // The head ends at the name or, for an unnamed class, at the end of its class key.
    unsigned headEnd = named ? name.end : text.wordEnd(start);
    feSpan baseClause;
    if (!bases.empty()) {
        baseClause = positions.cursorSpan(bases.front(), &span);
        feSpan last = positions.cursorSpan(bases.back(), &span);
        if (baseClause.valid() && last.valid() && last.file == span.file) {
            feText head{text.text, baseClause.start};
            // The clause starts at the top-level ':' between the head and the first base. For
            // class D : public B, protected C it runs from ':' to the end of C, and the head grows
            // to cover it.
            unsigned colon = head.findTopLevel(headEnd, ':');
            if (colon < baseClause.start)
                baseClause.start = colon;
            baseClause.end = last.end;
            headEnd = std::max(headEnd, last.end);
        }
    }
    // A head needs readable text and a non-empty range.
    if (span.textual && headEnd > start) {
        int head = add(XML_CLASS_HEAD, fePositions::within(span, start, headEnd), parent);
        if (named)
            add(XML_CLASS_NAME, name, head);
        if (baseClause.valid() && baseClause.file == span.file)
            add(XML_BASE_CLAUSE, baseClause, head);
    }
    int body = add(XML_MEMBER_SPECIFICATION, bodySpan(text, span, headEnd), parent);
    // Members start private only in a class declared with class; struct and union members start
    // public.
    pushDeclarations(members, CLASS, body, isPrivateByDefault(cursor) ? "private" : "public");
}

void feAstWalk::enumContent(CXCursor cursor, const feSpan& span, int parent)
{
    identifier(cursor, parent);
    feSpan name = positions.nameSpan(cursor, &span);
    // The brace is searched from the enum's name, or from the span's start when the name lies
    // outside it.
    unsigned from =
        name.valid() && name.file == span.file && name.end <= span.end ? name.end : span.start;
    int body = add(XML_ENUM_SPECIFIER, bodySpan(textOf(span), span, from), parent);
    // Enumerator names go under the body element, or under the parent when the body could not be
    // found.
    for (CXCursor child : childrenOf(cursor))
        if (child.kind == CXCursor_EnumConstantDecl)
            identifier(child, body);
}

void feAstWalk::namespaceContent(CXCursor cursor, const feSpan& span, int parent)
{
    feText text = textOf(span);
    // The brace is found once, in the outermost span.
    unsigned brace = bodyBrace(text, span, span.start);
    identifier(cursor, parent);
    std::vector<CXCursor> children = childrenOf(cursor);
    // namespace a::b { } is one definition: the inner namespace starts before the brace.
    while (brace < span.end && children.size() == 1 && children[0].kind == CXCursor_Namespace) {
        // For namespace a::b { int x; } the only child b starts before the brace and ends with a,
        // so b's name joins a's definition and b's children are taken instead. A namespace written
        // inside the body starts after the brace and stops the loop.
        feSpan inner = positions.cursorSpan(children[0], &span);
        if (inner.file != span.file || inner.instance != span.instance || inner.start >= brace ||
            inner.end != span.end)
            break;
        identifier(children[0], parent);
        children = childrenOf(children[0]);
    }
    int body = add(XML_NAMESPACE_BODY, bodySpan(text, span, span.start), parent);
    pushDeclarations(children, NAMESPACE, body, nullptr);
}

// A coroutine's body is clang's wrapper around the body as written, which comes first among
// the wrapper's children; null when there is none.
static CXCursor coroutineBody(CXCursor wrapper)
{
    CXCursor written = clang_getNullCursor();
    // The visitor stops after the first child, so a first child of any other kind leaves the
    // answer null.
    clang_visitChildren(
        wrapper,
        [](CXCursor child, CXCursor, CXClientData data) {
            if (child.kind == CXCursor_CompoundStmt || child.kind == CXCursor_CXXTryStmt)
                *static_cast<CXCursor*>(data) = child;
            return CXChildVisit_Break;
        },
        &written);
    return written;
}

void feAstWalk::functionContent(CXCursor cursor, const feSpan& span, int parent)
{
    std::vector<CXCursor> parameters, others;
    CXCursor body = clang_getNullCursor();
    for (CXCursor child : childrenOf(cursor)) {
        if (child.kind == CXCursor_ParmDecl)
            parameters.push_back(child);
        else if (child.kind == CXCursor_CompoundStmt || child.kind == CXCursor_CXXTryStmt)
            body = child;
        else if (child.kind == CXCursor_UnexposedStmt)
            body = coroutineBody(child);
        else if (clang_isExpression(child.kind))
            others.push_back(child); // constructor initialisers may hold lambdas
    }
    feSpan name = functionName(cursor, span);
    if (name.valid())
        add(XML_IDENTIFIER, name, parent);
    unsigned clauseEnd = parameterClause(span, name, parameters, parent);
    exceptionSpecification(span, clauseEnd, parent);
    // Expressions among the children are deferred to the work stack, while the body's element is
    // added right away.
    pushAll(others, EXPRESSION, parent, span);
    if (!clang_Cursor_isNull(body))
        functionBody(body, parent);
}

// The function's name as written in the span; clang names a template operator by the word
// operator alone, so the operator itself is taken from the text. Invalid when a macro makes it.
feSpan feAstWalk::functionName(CXCursor function, const feSpan& span)
{
    feSpan name = positions.writtenNameSpan(function, &span);
    // The name must end before the span does; a name outside the span, as when a macro places it,
    // gives an invalid span.
    if (!name.valid() || name.file != span.file || name.start < span.start || name.end >= span.end)
        return feSpan();
    feText text = textOf(span);
    text.limit = std::min(text.limit, span.end);
    // Only a bare operator word is widened; any other name is answered as measured.
    if (!text.isWord(name.start, "operator") || text.wordEnd(name.start) != name.end)
        return name;
    unsigned pos = text.skipSpace(name.end);
    // For operator() (int a) the first parentheses belong to the operator, so the search resumes
    // after them. The name then ends at the next top-level '(' with the blanks before it dropped,
    // giving operator(); operator << (T) likewise gives operator <<.
    if (text.at(pos, '(') && text.at(text.skipSpace(pos + 1), ')'))
        pos = text.skipSpace(pos + 1) + 1; // operator()
    unsigned open = text.findTopLevel(pos, '(');
    if (open >= text.limit)
        return name;
    while (open > name.end && std::isspace(static_cast<unsigned char>(text.text[open - 1])))
        --open;
    name.end = open;
    return name;
}

// The opening parenthesis right around a parameter list that a macro's use holds apart from
// the function's name, as in RENAMED(name, (params), alias); the limit when there is none.
static unsigned parenthesesAround(const feText& text, const feSpan& span, const feSpan& list)
{
    if (!list.textual || list.file != span.file || list.start <= span.start)
        return text.limit;
    unsigned before = list.start;
    while (before > span.start && std::isspace(static_cast<unsigned char>(text.text[before - 1])))
        --before;
    // The '(' must stand right before the list, blanks aside, and its ')' right after it.
    if (before > span.start && text.at(before - 1, '(') &&
        text.matchBracket(before - 1) == text.skipSpace(list.end))
        return before - 1;
    return text.limit;
}

unsigned feAstWalk::parameterClause(const feSpan& span, const feSpan& name,
                                    const std::vector<CXCursor>& cursors, int parent)
{
    feText text = textOf(span);
    text.limit = std::min(text.limit, span.end);
    unsigned open = text.limit, close = text.limit;
    if (name.valid()) {
        open = text.skipSpace(name.end);
        // Explicit template arguments come before the parameters, so in f<int>(x) they are skipped
        // to reach the '('.
        if (text.at(open, '<'))
            open = text.skipSpace(text.matchBracket(open) + 1);
        if (text.at(open, '('))
            close = text.matchBracket(open);
    }
    // Clang also lists the parameters of function types written in the declaration, such
    // as the return type's in result_of<F(Args...)>: the clause holds only its own.
    std::vector<CXCursor> parameters;
    std::vector<feSpan> spans;
    for (CXCursor cursor : cursors) {
        feSpan parameter = positions.cursorSpan(cursor, &span);
        // When parentheses were found, a parameter counts only if it lies strictly inside them;
        // without them every parameter counts.
        if (close < text.limit &&
            !(parameter.file == span.file && parameter.start > open && parameter.end <= close))
            continue;
        parameters.push_back(cursor);
        spans.push_back(parameter);
    }
    feSpan list;
    // The list runs from the first parameter's start to the last one's end, when both are in one
    // file and instance.
    if (!spans.empty() && spans.front().valid() && spans.back().valid() &&
        spans.front().file == spans.back().file && spans.front().instance == spans.back().instance)
        list = fePositions::within(spans.front(), spans.front().start, spans.back().end);
    if (close >= text.limit) {
        open = parenthesesAround(text, span, list);
        if (open < text.limit)
            close = text.matchBracket(open);
    }
    // A macro that makes the parentheses makes the clause around the parameters.
    feSpan clauseSpan = close < text.limit ? fePositions::within(span, open, close + 1)
                        : span.textual     ? feSpan()
                                           : list;
    // With text but no parentheses the clause span is invalid, so the list attaches directly to
    // parent.
    int clause = add(XML_PARAMETER_DECLARATION_CLAUSE, clauseSpan, parent);
    if (!parameters.empty()) {
        int listElement = add(XML_PARAMETER_DECLARATION_LIST, list, clause);
        for (size_t i = 0; i < parameters.size(); ++i) {
            int declaration = add(XML_PARAMETER_DECLARATION, spans[i], listElement);
            // add answers the list element when a parameter's span is invalid; the name is then
            // left out rather than put on the list.
            if (declaration != listElement)
                identifier(parameters[i], declaration);
        }
    }
    // The answer is just past ')', where the exception specification search starts, or the span's
    // end when no parentheses were found.
    return close < text.limit ? close + 1 : span.end;
}

// throw(...) or noexcept(...) after the parameters and their qualifiers.
void feAstWalk::exceptionSpecification(const feSpan& span, unsigned from, int parent)
{
    feText text = textOf(span);
    text.limit = std::min(text.limit, span.end);
    unsigned pos = from;
    // Up to eight qualifiers are stepped over. For f() const & noexcept(true), const and & are
    // passed and noexcept(true) becomes the element. && is passed as two '&' steps, and any other
    // word ends the search with no element.
    for (int words = 0; words < 8 && pos < text.limit; ++words) {
        pos = text.skipSpace(pos);
        if (text.isWord(pos, "noexcept") || text.isWord(pos, "throw")) {
            unsigned end = text.wordEnd(pos);
            unsigned open = text.skipSpace(end);
            // Without a matching ')' the specification is the keyword alone.
            if (text.at(open, '(') && text.matchBracket(open) < text.limit)
                end = text.matchBracket(open) + 1;
            add(XML_EXCEPTION_SPECIFICATION, fePositions::within(span, pos, end), parent);
            return;
        }
        if (text.isWord(pos, "const") || text.isWord(pos, "volatile"))
            pos = text.wordEnd(pos);
        else if (text.at(pos, '&'))
            ++pos;
        else
            return;
    }
}

void feAstWalk::functionBody(CXCursor body, int parent)
{
    CXSourceRange extent = clang_getCursorExtent(body);
    // The extent is measured once: against the parent for the body element, then again against
    // that element for the compound statement.
    feSpan span = spanOf(extent, parent);
    int element = add(XML_FUNCTION_BODY, span, parent);
    if (body.kind == CXCursor_CompoundStmt) {
        compoundBody(body, spanOf(extent, element), element);
        return;
    }
    // A function-try-block: the try block element sits inside the body element and takes the try
    // statement's children.
    tryBlock(childrenOf(body), add(XML_FUNCTION_TRY_BLOCK, span, element));
}
