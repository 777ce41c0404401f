#ifndef RAVO_TESTS_UNITTEXTS_H
#define RAVO_TESTS_UNITTEXTS_H

// What parsed files hold and show, as text that tests compare: their trees and the texts that
// their origins give for their source files.

#include <memory>
#include <string>
#include <vector>

class qelSyntaxData;

using Records = std::vector<std::unique_ptr<qelSyntaxData>>;

// The file's text as the record's origin gives it, or "<none>".
std::string textOf(const qelSyntaxData& record, const std::string& file);

// The trees of the records and the texts of their source files (the root and the leaves of
// each include tree), as one comparable text; null records are left out.
std::string describeUnits(const Records& records);

std::vector<qelSyntaxData*> pointersTo(const Records& records);

#endif
