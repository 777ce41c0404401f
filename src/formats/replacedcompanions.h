#ifndef RAVO_FORMATS_REPLACEDCOMPANIONS_H
#define RAVO_FORMATS_REPLACEDCOMPANIONS_H

#include <functional>
#include <string>

// The companions of a visualisation list are the files beside it that the list names under
// its own name: "<list>.<index>.xml" and "<list>.<index>.source". A save of fewer units, or
// without sources, replaces a list that named more; the companions that only the replaced
// list named hold what the user no longer saves (old source texts among them), so they go
// once the new list is in place. The list is the record of what the saves own: a file that
// no list named stays, whatever its name. The save records their names in its stage before
// it commits, so that the finish of a killed save removes them too.

// Whether the file name is that of a companion of the list of the given file name.
bool qelIsCompanionName(const std::string& name, const std::string& listName);

// Writes to the record the names of the companions that the list at listPath names and that
// a list of count entries, with or without sources, will not; no record when there are none.
// Answers "" or the system's reason why the record cannot be written.
std::string qelRecordReplacedCompanions(const std::string& listPath, const std::string& record,
                                        int count, bool saveSources);

// Removes the companions that the record names, beside the list at listPath, and that this
// list does not name: those of the list it replaced, while the list that named them is no
// longer there; nothing while it still is. Calls afterStep after each file removed.
void qelRemoveReplacedCompanions(const std::string& listPath, const std::string& record,
                                 const std::function<void()>& afterStep);

#endif
