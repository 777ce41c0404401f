#include "syntaxdata.h"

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
