#ifndef RAVO_QUERIES_INCLUDEGROUP_H
#define RAVO_QUERIES_INCLUDEGROUP_H

struct xml_file_node_s;

// An include entry groups the leaf of the included file (its first child without children)
// with the entries of that file's own directives. The group of a file node is its parent,
// or the node itself for the main file.
const xml_file_node_s* includeGroupOf(const xml_file_node_s* file);
// The first child of the entry that has no children: the included file; null when none
// (also for a null entry).
const xml_file_node_s* firstLeafChild(const xml_file_node_s* entry);

#endif
