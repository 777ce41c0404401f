#ifndef RAVO_FILECHANGECONTROL_H
#define RAVO_FILECHANGECONTROL_H

#include "observable.h"

class qelColumnControl;
class qelSyntaxData;
class qelSyntaxDataControl;
struct xml_file_node_s;

// Opens a column for every selected file that holds syntax constructs and has none yet.
class qelFileChangeControl : public qelIObserver
{
public:
    qelFileChangeControl(qelColumnControl& columns, qelSyntaxDataControl& store);

    // Reacts to selection notifications.
    void update(qelIObservable* source, void* argument) override;
    // The stored parsed file whose include tree holds the file node, or null.
    qelSyntaxData* findSyntaxData(const xml_file_node_s* file) const;

private:
    qelColumnControl& columns;
    qelSyntaxDataControl& store;
};

#endif
