#ifndef RAVO_FORMATS_VISUALIZATIONSTAGE_H
#define RAVO_FORMATS_VISUALIZATIONSTAGE_H

#include "lockfile.h"

#include <functional>
#include <string>
#include <vector>

// A visualisation is a set of files with fixed names: the list names its companions, so a
// set replaced file by file would pair the old list with new companions. A save therefore
// writes the new set into a staging directory beside the list (the list's path followed by
// ".saving"), and the new list written there last, whole, commits it: from then on the set
// is moved into place, the list last. Whatever stops a save, the staging directory tells
// what to do: without its list the old set is whole and the directory goes; with it the
// move is finished. Once the new list is in place, the companions that only the list it
// replaced named are removed (see replacedcompanions.h). Every save and every open of a list
// finishes first what an earlier save left, so a kill at any point opens as the old set or
// the new one. Every staged file is flushed to the disk before the list that commits the set,
// and the list's directory after the moves, so that a crash of the system leaves the old set
// or the new one whole too.
//
// Another program may save or open the same list meanwhile: a save, and the finish and the
// opening of the files of an open, hold the list's lock (the list's path followed by ".lock",
// there while it is held), so that no save is mixed with another, no stage is removed while
// its save runs and no open takes files of two saves (see visualizationopen.h). Whoever
// finds the lock held waits a while, then gives up saying so. A save that cannot take the
// lock fails; an open that cannot (a directory it may read but not write) finishes nothing
// and reads the set again while a save changes it. A list reached through a symbolic link is
// the file the link names: its stage, companions and lock are beside that.

// Called after each step of a save or a finish that changes a file. Tests end the process
// there to see what a kill at that point leaves.
using qelSaveStep = std::function<void()>;

// Finishes what an earlier save of the list at the path, or of the list that a link there
// names, left: a committed set is moved into place, an uncommitted one is removed, and so
// are the companions that an earlier build's killed save left beside the list. Answers ""
// when the list's set is whole, else why it is not. Without the lock it changes nothing.
std::string qelFinishVisualizationSave(const std::string& path, const qelSaveStep& afterStep = {});

// Reads the files of a list while no save can change them; gets the path of the list itself,
// answers "" or why they cannot be read.
using qelWholeSetReader = std::function<std::string(const std::string& listPath)>;

// Finishes as qelFinishVisualizationSave does, then, when the set is whole, reads it with the
// list's lock still held. Where the lock cannot be taken, reads without it, again until the
// list at the path is the one read before and after its files, and no committed set waits
// to be moved; the read may run several times. Answers the finish's failure or the read's.
std::string qelReadWholeVisualization(const std::string& path, const qelWholeSetReader& read);

// One save of a visualisation list, which holds the list's lock from its beginning to its
// end. An uncommitted stage is removed when it ends.
class qelVisualizationStage
{
public:
    // The list's path is that of the file itself, not of a link to it.
    qelVisualizationStage(const std::string& listPath, const qelSaveStep& afterStep);
    ~qelVisualizationStage();
    qelVisualizationStage(const qelVisualizationStage&) = delete;
    qelVisualizationStage& operator=(const qelVisualizationStage&) = delete;

    // Takes the lock, finishes an earlier save, then makes the staging directory; "" or what
    // failed (a stage left by another user that cannot be removed says why).
    std::string begin();
    // Where the file that will take the path beside the list is written; "" when the path is
    // taken by a directory, which a file cannot replace.
    std::string stagedPath(const std::string& path) const;
    // Whether the file that will take the path is still in the stage, not yet in place.
    bool isStaged(const std::string& path) const;
    // Tells that a staged file is written: it starts going to the disk, and the commit waits
    // until it is there.
    void written(const std::string& stagedFile);
    // Records the companions that only the list in place names, flushes the staged files,
    // writes the list of count entries into the stage, which makes the staged set the
    // visualisation, and moves the set into place; "" or what failed.
    std::string commit(int count, bool saveSources);

private:
    std::string listPath;
    std::string directory;                 // the staging directory
    std::vector<std::string> writtenFiles; // staged, on their way to the disk
    qelSaveStep afterStep;
    bool begun = false;
    bool committed = false;
    qelLockFile lock; // let go of last, once the stage is gone or in place
};

#endif
