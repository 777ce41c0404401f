#ifndef RAVO_APPLICATIONDATA_H
#define RAVO_APPLICATIONDATA_H

#include "colorprofile.h"
#include "columncontrol.h"
#include "columnselection.h"
#include "filechangecontrol.h"
#include "mouseviewdata.h"
#include "readqueue.h"
#include "selection.h"
#include "syntaxdatacontrol.h"

#include <memory>
#include <string>
#include <vector>

class qelKeptFile;

// The whole model of the program. Members are built in this order and destroyed in the
// reverse one.
class qelApplicationData
{
public:
    qelApplicationData();
    // Frees the parsed files still waiting in the read queue.
    ~qelApplicationData();
    qelApplicationData(const qelApplicationData&) = delete;
    qelApplicationData& operator=(const qelApplicationData&) = delete;

    qelSelection selection;
    qelMouseViewData mouseViewData;
    qelColumnControl columnControl;
    qelColumnSelection columnSelection;
    qelColorProfile colorProfile;
    qelSyntaxDataControl syntaxDataControl;
    qelReadQueue readQueue; // under readLock
    // Written by the parse thread under parseLock.
    std::string parseStatus;
    std::vector<std::string> errorLogLines;
    bool parseFailed = false;
    // The structure file of the last parse, opened while the parse held the folder; null when
    // the front end did not run.
    std::shared_ptr<const qelKeptFile> parsedStructure;
    qelFileChangeControl fileChangeControl;
};

// The model, set by the application object; null before it exists. Model code and the
// worker threads reach the model through it.
extern qelApplicationData* theAppData;

#endif
