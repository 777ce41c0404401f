#ifndef RAVO_SYNTAXDATACONTROL_H
#define RAVO_SYNTAXDATACONTROL_H

#include "observable.h"

#include <vector>

class qelColumnControl;
class qelSelection;
class qelSyntaxData;
struct qelChangeRecord;

// Owns the parsed files and deletes each one that no column shows any more. Before a parsed
// file goes, everything of its trees leaves the selection, so nothing selected dangles.
class qelSyntaxDataControl : public qelIObserver
{
public:
    explicit qelSyntaxDataControl(qelSelection& selection);
    ~qelSyntaxDataControl() override;
    qelSyntaxDataControl(const qelSyntaxDataControl&) = delete;
    qelSyntaxDataControl& operator=(const qelSyntaxDataControl&) = delete;

    // Takes ownership of the record and returns it.
    qelSyntaxData* addData(qelSyntaxData* record);
    int getCount() const { return static_cast<int>(records.size()); }
    qelSyntaxData* getData(unsigned index) const;
    // Deletes the record with its trees; nothing when the store does not hold it.
    void removeData(qelSyntaxData* record);

    // Reacts to column-control notifications that close columns.
    void update(qelIObservable* source, void* argument) override;

private:
    void dropUnused(const qelColumnControl& columns, const qelChangeRecord& change);
    bool holds(const qelSyntaxData* record) const;
    void deselect(const std::vector<qelSyntaxData*>& doomed);
    void erase(qelSyntaxData* record);

    qelSelection& selection;
    std::vector<qelSyntaxData*> records;
};

#endif
