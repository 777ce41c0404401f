#include "applicationdata.h"

#include "syntaxdata.h"

qelApplicationData* theAppData = nullptr;

qelApplicationData::qelApplicationData()
    : columnControl(colorProfile, mouseViewData, columnSelection), syntaxDataControl(selection),
      fileChangeControl(columnControl, syntaxDataControl)
{
    // First observers of their models: parsed files that no column shows any more are gone
    // before any view hears of the change, and selected files get their columns.
    columnControl.attach(&syntaxDataControl);
    selection.attach(&fileChangeControl);
}

qelApplicationData::~qelApplicationData()
{
    while (qelSyntaxData* record = readQueue.pop())
        delete record;
}
