#ifndef RAVO_GUI_COMMANDRULES_H
#define RAVO_GUI_COMMANDRULES_H

// The commands that enable and disable themselves, by what decides their state.
enum class qelCommandRule
{
    Open,  // open source or a visualisation: no worker may run
    Save,  // save the visualisation: columns are open
    Close  // close the selected files: files are selected
};

// What the rules look at.
struct qelCommandFacts
{
    bool parseRunning = false;
    bool readRunning = false;
    int columnCount = 0;
    int selectedFiles = 0;
};

// Whether the command is available. The open commands need both workers idle, whichever of
// the two flags changed last: a parse hands over to the read that follows it.
bool commandEnabled(qelCommandRule rule, const qelCommandFacts& facts);

#endif
