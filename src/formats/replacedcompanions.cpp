/*
 * Finds the companion files a smaller or source-less save leaves behind, and deletes them.
 * qelRecordReplacedCompanions reads the list currently at listPath, drops the names the coming
 * save writes again, and prints the rest into a record file. Later, qelRemoveReplacedCompanions
 * reads that record and unlinks each name that the list now at listPath does not name. Both go
 * through readCompanionNames and qelIsCompanionName, so only names shaped "<list>.<digits>.xml" or
 * "<list>.<digits>.source" are ever touched. The record has to be written while the old list is
 * still there, since afterwards its names can no longer be read.
 */
#include "formats/replacedcompanions.h"

#include "fileutil.h"
#include "formats/visparser.h"
#include "wholefile.h"

#include <fstream>
#include <regex>
#include <set>
#include <unistd.h>
#include <vector>

namespace {

// Reads the names of the companions that the list at the path names, beside it; false when
// there is no list or it cannot be read.
bool readCompanionNames(const std::string& listPath, std::set<std::string>& names)
{
    qelVisFileParser list;
    list.setQuiet(true);
    // A missing list and one that fails to parse both answer false and leave names as it was.
    if (access(listPath.c_str(), F_OK) != 0 || !list.parse(listPath.c_str()))
        return false;
    const std::string directory = qelVisFileParser::directoryOf(listPath);
    const std::string listName = baseName(listPath.c_str());
    std::vector<std::string> files = list.getStructureFiles();
    for (const std::string& bundle : list.getSourceBundles())
        files.push_back(bundle);
    for (const std::string& file : files) {
        // An entry without a bundle gives "".
        if (file.size() <= directory.size())
            continue;
        // Cutting off directory.size() characters leaves the name relative to the list's
        // directory, which is the form qelIsCompanionName tests and the record stores.
        const std::string name = file.substr(directory.size());
        if (qelIsCompanionName(name, listName))
            names.insert(name);
    }
    return true;
}

} // namespace

bool qelIsCompanionName(const std::string& name, const std::string& listName)
{
    // Built once; regex_match needs the whole rest of the name to match, not just a part of it.
    static const std::regex suffix("[0-9]+\\.(xml|source)");
    const std::string prefix = listName + ".";
    return name.compare(0, prefix.size(), prefix) == 0 &&
           std::regex_match(name.begin() + static_cast<long>(prefix.size()), name.end(), suffix);
}

std::string qelRecordReplacedCompanions(const std::string& listPath, const std::string& record,
                                        int count, bool saveSources)
{
    std::set<std::string> replaced;
    readCompanionNames(listPath, replaced);
    const std::string listName = baseName(listPath.c_str());
    // Indices 0 to count-1 are written again by the coming save, so they are not replaced; the
    // loop stops early once nothing is left to take out.
    for (int i = 0; i < count && !replaced.empty(); ++i) {
        const std::string prefix = listName + "." + std::to_string(i);
        replaced.erase(prefix + ".xml");
        // Without sources the old .source files stay in the set and are recorded for removal.
        if (saveSources)
            replaced.erase(prefix + ".source");
    }
    // Nothing replaced means no record file at all, and "" as success.
    if (replaced.empty())
        return "";
    return printFileWhole(record, [&replaced](std::FILE* file) {
        for (const std::string& name : replaced)
            std::fprintf(file, "%s\n", name.c_str());
    });
}

void qelRemoveReplacedCompanions(const std::string& listPath, const std::string& record,
                                 const std::function<void()>& afterStep)
{
    std::ifstream names(record);
    if (!names)
        return;
    // Without a list there is nothing to tell the replaced companions from the current ones.
    std::set<std::string> current;
    // An absent list returns before anything is removed, and the record stays as it is.
    if (!readCompanionNames(listPath, current))
        return;
    const std::string directory = qelVisFileParser::directoryOf(listPath);
    const std::string listName = baseName(listPath.c_str());
    for (std::string name; std::getline(names, name);) {
        // Lines that are not companion names of this list are passed over, as are names the
        // current list still uses.
        if (!qelIsCompanionName(name, listName) || current.count(name))
            continue;
        // afterStep runs only for files actually unlinked; a failed unlink is passed over without
        // a report.
        if (unlink((directory + name).c_str()) == 0 && afterStep)
            afterStep();
    }
}
