#include "formats/visualizationstage.h"

#include "fileatpath.h"
#include "fileflush.h"
#include "fileutil.h"
#include "formats/replacedcompanions.h"
#include "formats/visparser.h"
#include "formats/viswriter.h"
#include "lockfile.h"
#include "wholefile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

// How long a save or an open waits while another program saves the list: longer than a save
// takes, short enough for a window that waits meanwhile.
const std::chrono::seconds patience(10);

std::string stagingDirectoryOf(const std::string& listPath)
{
    return listPath + ".saving";
}

// The lock that a save holds from its first staged byte to its last move, and that the
// finish of an open takes.
std::string lockFileOf(const std::string& listPath)
{
    return listPath + ".lock";
}

std::string stagedListOf(const std::string& listPath)
{
    return stagingDirectoryOf(listPath) + "/" + baseName(listPath.c_str());
}

// Where a save records the companions that only the list it replaces names.
std::string replacedRecordOf(const std::string& listPath)
{
    return stagedListOf(listPath) + ".replaced";
}

void tell(const qelSaveStep& afterStep)
{
    if (afterStep)
        afterStep();
}

// Whether the path names anything, a dangling link included.
bool present(const std::string& path)
{
    std::error_code error;
    return fs::exists(fs::symlink_status(path, error));
}

// Where companion i of the list, with the suffix, is staged.
std::string stagedCompanionOf(const std::string& listPath, size_t index, const char* suffix)
{
    return stagedListOf(listPath) + "." + std::to_string(index) + suffix;
}

// The files to move for the staged list, the companions first and the list, which names
// them, last; empty when the list names anything but the set's own companions in the stage,
// as no save writes it: moving what it names could take any file from anywhere.
std::vector<std::string> filesToMove(const qelVisFileParser& staged, const std::string& listPath)
{
    std::vector<std::string> files = staged.getStructureFiles();
    for (size_t i = 0; i < files.size(); ++i)
        if (files[i] != stagedCompanionOf(listPath, i, ".xml"))
            return {};
    const std::vector<std::string> bundles = staged.getSourceBundles();
    for (size_t i = 0; i < bundles.size(); ++i) {
        if (bundles[i].empty())
            continue;
        if (bundles[i] != stagedCompanionOf(listPath, i, ".source"))
            return {};
        files.push_back(bundles[i]);
    }
    files.push_back(stagedListOf(listPath));
    return files;
}

// Moves the committed set into place: the companions that the staged list names, then the
// list. A companion already moved is passed over, so that a move stopped half way can run
// again.
std::string moveIntoPlace(const std::string& listPath, const qelSaveStep& afterStep)
{
    const std::string stagedList = stagedListOf(listPath);
    qelVisFileParser staged;
    if (!staged.parse(stagedList.c_str()))
        return "cannot read \"" + stagedList + "\": " + staged.getMessage();
    const std::vector<std::string> files = filesToMove(staged, listPath);
    if (files.empty())
        return "\"" + stagedList + "\" names files that are no companions of the list";
    const std::string listDirectory = qelVisFileParser::directoryOf(listPath);
    for (const std::string& from : files) {
        if (!present(from))
            continue;
        const bool isList = from == stagedList;
        // The companions' new names are on the disk before the list that names them.
        if (isList)
            qelFlushDirectory(listDirectory);
        const std::string to = isList ? listPath : listDirectory + baseName(from.c_str());
        if (std::rename(from.c_str(), to.c_str()) != 0)
            return "cannot replace \"" + to + "\": " + std::strerror(errno);
        tell(afterStep);
    }
    qelFlushDirectory(listDirectory);
    return "";
}

// Removes the parts of companions that an earlier build's killed save left beside the list.
void removeLeftCompanions(const std::string& listPath)
{
    const std::string listDirectory = qelVisFileParser::directoryOf(listPath);
    const std::string listName = baseName(listPath.c_str());
    removeEndedProcessParts(
        listDirectory.empty() ? "." : listDirectory,
        [&listName](const std::string& name) { return qelIsCompanionName(name, listName); });
}

// Moves a committed set into place and removes the companions that only the list it replaced
// named, then removes the staging directory: without the staged list, which commits the set,
// what is left there belongs to no set. A directory that cannot be removed makes the next save
// fail.
std::string completeStage(const std::string& listPath, const qelSaveStep& afterStep)
{
    if (present(stagedListOf(listPath))) {
        const std::string failure = moveIntoPlace(listPath, afterStep);
        if (!failure.empty())
            return failure;
    }
    qelRemoveReplacedCompanions(listPath, replacedRecordOf(listPath), afterStep);
    std::error_code error;
    fs::remove_all(stagingDirectoryOf(listPath), error);
    tell(afterStep);
    return "";
}

// Finishes an earlier save of the list, whose lock the caller holds.
std::string finishLockedSave(const std::string& listPath, const qelSaveStep& afterStep)
{
    removeLeftCompanions(listPath);
    std::error_code error;
    if (!fs::is_directory(fs::symlink_status(stagingDirectoryOf(listPath), error)))
        return "";
    const std::string failure = completeStage(listPath, afterStep);
    return failure.empty() ? "" : "cannot finish an earlier save: " + failure;
}

const char* const savedElsewhere = "it is being saved by another program";

// Reads the set without the lock, which cannot be taken where the lock file cannot be made (a
// directory that may be read but not written, read-only media), and changes nothing. A save
// that runs meanwhile moves its companions into place before its list: a read that saw the
// list at the path change, or a committed set waiting to be moved, may have taken files of two
// saves, and reads again, for a while.
std::string readUnlocked(const std::string& listPath, const qelWholeSetReader& read,
                         const std::string& lockFailure)
{
    // A set that is moved into place takes a moment; one that a killed save left stays.
    const std::chrono::milliseconds retryInterval(5);
    const auto deadline = std::chrono::steady_clock::now() + patience;
    for (;;) {
        const qelFileAtPath list(listPath);
        const std::string failure = read ? read(listPath) : "";
        // In this order: a companion read from a moved set leaves the staged list there until
        // the list at the path changes.
        if (!present(stagedListOf(listPath)) && list.isStillThere())
            return failure;
        if (std::chrono::steady_clock::now() >= deadline)
            return present(stagedListOf(listPath)) ? "cannot finish an earlier save: " + lockFailure
                                                   : savedElsewhere;
        std::this_thread::sleep_for(retryInterval);
    }
}

// Finishes an earlier save under the list's lock, then reads the whole set, when there is a
// reader, with the lock still held.
std::string finishHoldingLock(const std::string& path, const qelSaveStep& afterStep,
                              const qelWholeSetReader& read)
{
    const std::string listPath = fileWrittenAt(path);
    qelLockFile lock(lockFileOf(listPath));
    switch (lock.take(patience)) {
    case qelLockFile::Take::taken:
        break;
    case qelLockFile::Take::held:
        return savedElsewhere;
    case qelLockFile::Take::failed:
        return readUnlocked(listPath, read, lock.failure());
    }
    const std::string failure = finishLockedSave(listPath, afterStep);
    return failure.empty() && read ? read(listPath) : failure;
}

} // namespace

std::string qelFinishVisualizationSave(const std::string& path, const qelSaveStep& afterStep)
{
    return finishHoldingLock(path, afterStep, {});
}

std::string qelReadWholeVisualization(const std::string& path, const qelWholeSetReader& read)
{
    return finishHoldingLock(path, {}, read);
}

qelVisualizationStage::qelVisualizationStage(const std::string& listPath,
                                             const qelSaveStep& afterStep)
    : listPath(listPath), directory(stagingDirectoryOf(listPath)), afterStep(afterStep),
      lock(lockFileOf(listPath))
{
}

qelVisualizationStage::~qelVisualizationStage()
{
    if (begun && !committed) {
        std::error_code error;
        fs::remove_all(directory, error);
    }
}

std::string qelVisualizationStage::begin()
{
    switch (lock.take(patience)) {
    case qelLockFile::Take::taken:
        break;
    case qelLockFile::Take::held:
        return savedElsewhere;
    case qelLockFile::Take::failed:
        return lock.failure();
    }
    const std::string failure = finishLockedSave(listPath, afterStep);
    if (!failure.empty())
        return failure;
    std::error_code error;
    if (!fs::create_directory(directory, error)) {
        if (error)
            return "cannot create \"" + directory + "\": " + error.message();
        // A directory that is there already is one that the finish could not remove (another
        // user's); removing it again says why.
        fs::remove_all(directory, error);
        return "cannot remove \"" + directory + "\", which an earlier save left: " +
               (error ? error.message() : std::strerror(EEXIST));
    }
    begun = true;
    tell(afterStep);
    return "";
}

std::string qelVisualizationStage::stagedPath(const std::string& path) const
{
    std::error_code error;
    if (fs::is_directory(path, error))
        return "";
    return directory + "/" + baseName(path.c_str());
}

bool qelVisualizationStage::isStaged(const std::string& path) const
{
    return present(directory + "/" + baseName(path.c_str()));
}

void qelVisualizationStage::written(const std::string& stagedFile)
{
    qelStartFlush(stagedFile);
    writtenFiles.push_back(stagedFile);
    tell(afterStep);
}

std::string qelVisualizationStage::commit(int count, bool saveSources)
{
    // A list whose name a directory takes could never be moved into place.
    if (stagedPath(listPath).empty())
        return "cannot write \"" + listPath + "\": " + std::strerror(EISDIR);
    // The staged files are on the disk, under their names, before the list that commits them.
    const std::string listDirectory = qelVisFileParser::directoryOf(listPath);
    for (const std::string& file : writtenFiles)
        if (const int reason = qelFlushFile(file))
            return "cannot write \"" + listDirectory + baseName(file.c_str()) +
                   "\": " + std::strerror(reason);
    const std::string record = replacedRecordOf(listPath);
    std::string failure = qelRecordReplacedCompanions(listPath, record, count, saveSources);
    if (!failure.empty())
        return "cannot write \"" + record + "\": " + failure;
    tell(afterStep);
    qelFlushDirectory(directory);
    failure = qelVisFileWriter::write(stagedListOf(listPath).c_str(), count, saveSources);
    if (!failure.empty())
        return "cannot write \"" + listPath + "\": " + failure;
    committed = true;
    tell(afterStep);
    return completeStage(listPath, afterStep);
}
