#include "syntaxdata.h"

#include "blocktreestarts.h"
#include "trees/xmlrep.h"

qelSyntaxData::qelSyntaxData(xml_file_node_s* include, xml_node_s* syntax,
                             const qelSourceOrigin& source)
    : includeRoot(include), syntaxRoot(syntax), origin(source)
{
}

qelSyntaxData::~qelSyntaxData()
{
    // Syntax nodes borrow their file names from the include tree; neither tree is read here.
    xml_free_file_tree(includeRoot);
    xml_free_tree(syntaxRoot);
}

const qelBlockTreeStarts& qelSyntaxData::getBlockTreeStarts() const
{
    // Made on demand, so that reading a unit whose files are never shown costs nothing more.
    std::call_once(startsMade,
                   [this] { starts = std::make_unique<qelBlockTreeStarts>(includeRoot); });
    return *starts;
}
