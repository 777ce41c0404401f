#include "formats/visualizationsave.h"

#include "fileutil.h"
#include "formats/sourcebundle.h"
#include "formats/viswriter.h"
#include "syntaxdata.h"
#include "trees/xmlrep.h"
#include "wholefile.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>

namespace {

std::string cannotWrite(const std::string& path, int reason)
{
    // A writer that failed without a reason must not read as "Success".
    return "cannot write \"" + path + "\": " + std::strerror(reason ? reason : EIO);
}

std::string companionPath(const std::string& listPath, size_t index, const char* suffix)
{
    return listPath + "." + std::to_string(index) + suffix;
}

// Whether the parsed file reads its texts from one of the bundles of the list, which the
// save replaces.
bool readsFromListBundle(const qelSyntaxData& parsedFile, const std::string& listPath, size_t count)
{
    const qelSourceOrigin& origin = parsedFile.getSourceOrigin();
    if (!origin.isFromBundle())
        return false;
    for (size_t i = 0; i < count; ++i) {
        std::error_code error;
        if (std::filesystem::equivalent(origin.getBundlePath(),
                                        companionPath(listPath, i, ".source"), error))
            return true;
    }
    return false;
}

// Writes one companion into the stage with the writer, which answers false with errno set when
// it fails; "" or what failed.
std::string stageCompanion(qelVisualizationStage& stage, const std::string& path,
                           const std::function<bool(const std::string& staged)>& write)
{
    const std::string staged = stage.stagedPath(path);
    if (staged.empty())
        return cannotWrite(path, EISDIR);
    if (!write(staged))
        return cannotWrite(path, errno);
    stage.written(staged);
    return "";
}

// Writes every companion into the stage: all structure files, then the bundles; "" or what
// failed.
std::string stageCompanions(qelVisualizationStage& stage, const std::string& listPath,
                            const std::vector<qelSyntaxData*>& parsedFiles, bool saveSources)
{
    for (size_t i = 0; i < parsedFiles.size(); ++i) {
        const qelSyntaxData& parsedFile = *parsedFiles[i];
        const std::string failure = stageCompanion(
            stage, companionPath(listPath, i, ".xml"), [&parsedFile](const std::string& staged) {
                return xml_write(parsedFile.getIncludeRoot(), parsedFile.getSyntaxRoot(),
                                 staged.c_str(), false, nullptr, 0, false);
            });
        if (!failure.empty())
            return failure;
    }
    if (!saveSources)
        return "";
    qelSourceBundleWriter writer;
    for (size_t i = 0; i < parsedFiles.size(); ++i) {
        const qelSyntaxData& parsedFile = *parsedFiles[i];
        const std::string failure =
            stageCompanion(stage, companionPath(listPath, i, ".source"),
                           [&writer, &parsedFile](const std::string& staged) {
                               return writer.writeBundle(staged, parsedFile.getIncludeRoot(),
                                                         parsedFile.getSourceOrigin());
                           });
        if (!failure.empty())
            return failure;
    }
    return "";
}

} // namespace

std::string qelSaveVisualization(const std::string& path,
                                 const std::vector<qelSyntaxData*>& parsedFiles, bool saveSources,
                                 const qelSaveStep& afterStep)
{
    // The list names its companions by the list's own name, relative to its own directory.
    const std::string listPath = fileWrittenAt(path);
    // Links that loop name no list: a list written there would replace the link.
    if (qelLinksLoopAt(listPath))
        return cannotWrite(path, ELOOP);
    if (!qelVisFileWriter::canName(listPath.c_str()))
        return "cannot name the files of a visualization \"" + baseName(listPath.c_str()) +
               "\": a name in the list cannot hold '\"' or a line end";
    qelVisualizationStage stage(listPath, afterStep);
    std::string failure = stage.begin();
    if (failure.empty())
        failure = stageCompanions(stage, listPath, parsedFiles, saveSources);
    if (!failure.empty())
        return failure;
    const size_t count = parsedFiles.size();
    std::vector<size_t> moving; // parsed files whose bundle the save replaces
    for (size_t i = 0; saveSources && i < count; ++i)
        if (readsFromListBundle(*parsedFiles[i], listPath, count))
            moving.push_back(i);
    failure = stage.commit(static_cast<int>(count), saveSources);
    // Each new bundle in place holds the texts of its parsed file, wherever they came from.
    for (size_t i : moving) {
        const std::string bundle = companionPath(listPath, i, ".source");
        if (!stage.isStaged(bundle))
            parsedFiles[i]->setSourceOrigin(qelSourceOrigin(bundle.c_str()));
    }
    return failure;
}
