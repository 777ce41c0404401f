/*
 * Fakes a parse of the file at path: a file root holding one compound_statement node from column 1
 * of blockFirst to column 3 of blockLast. Pushing and then popping the same type opens and closes
 * that node. The result is wrapped in a record, handed to the store and shown in a new column.
 */
#include "gui/columnfile.h"

#include "applicationdata.h"
#include "syntaxdata.h"
#include "trees/xmlrep.h"

qelColumn* openFileColumn(qelApplicationData& data, const std::string& path, int blockFirst,
                          int blockLast)
{
    xml_init();
    xml_file_node_s* file = xml_new_file_root(path.c_str(), 1);
    const int type = xml_type_of_name("compound_statement");
    xml_loc_s start{blockFirst, 1, file->name}, end{blockLast, 3, file->name};
    xml_push_node(type, &start, file);
    xml_pop_node(type, &end, 0);
    auto* parsed = new qelSyntaxData(file, xml_syntax_root, qelSourceOrigin());
    data.syntaxDataControl.addData(parsed);
    return data.columnControl.addColumn(parsed, file);
}
