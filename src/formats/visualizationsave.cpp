#include "formats/visualizationsave.h"

#include "fileutil.h"
#include "formats/sourcebundle.h"
#include "formats/viswriter.h"
#include "syntaxdata.h"
#include "trees/xmlrep.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace {

std::string cannotWrite(const std::string& path)
{
    return "cannot write \"" + path + "\"";
}

std::string companionPath(const std::string& listPath, size_t index, const char* suffix)
{
    return listPath + "." + std::to_string(index) + suffix;
}

// The companions of one save, each written under a name of its own first; those not put in
// place are removed when the save ends.
class Companions
{
public:
    Companions() = default;
    Companions(const Companions&) = delete;
    Companions& operator=(const Companions&) = delete;
    ~Companions()
    {
        for (const Companion& companion : files)
            if (!companion.replaced)
                std::remove(companion.temporary.c_str());
    }

    // The name to write the companion at the path under; "" when there is none. A path
    // taken by a directory fails here, before any file is replaced.
    std::string add(const std::string& path)
    {
        std::error_code error;
        if (std::filesystem::is_directory(path, error))
            return "";
        std::string temporary = createFileBeside(path);
        if (!temporary.empty())
            files.push_back({path, temporary, false});
        return temporary;
    }

    // Puts every companion in place, in order; "" or what failed.
    std::string replaceAll()
    {
        for (Companion& companion : files) {
            if (std::rename(companion.temporary.c_str(), companion.path.c_str()) != 0)
                return "cannot replace \"" + companion.path + "\": " + std::strerror(errno);
            companion.replaced = true;
        }
        return "";
    }

    bool wasReplaced(const std::string& path) const
    {
        for (const Companion& companion : files)
            if (companion.path == path)
                return companion.replaced;
        return false;
    }

private:
    struct Companion
    {
        std::string path;
        std::string temporary;
        bool replaced;
    };

    std::vector<Companion> files;
};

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

} // namespace

std::string qelSaveVisualization(const std::string& listPath,
                                 const std::vector<qelSyntaxData*>& parsedFiles, bool saveSources)
{
    if (!qelVisFileWriter::canName(listPath.c_str()))
        return "cannot name the files of a visualization \"" + baseName(listPath.c_str()) +
               "\": a name in the list cannot hold '\"' or a line end";
    const size_t count = parsedFiles.size();
    Companions companions;
    for (size_t i = 0; i < count; ++i) {
        const std::string path = companionPath(listPath, i, ".xml");
        const std::string temporary = companions.add(path);
        if (temporary.empty() ||
            !xml_write(parsedFiles[i]->getIncludeRoot(), parsedFiles[i]->getSyntaxRoot(),
                       temporary.c_str(), false, nullptr, 0, false))
            return cannotWrite(path);
    }
    std::vector<size_t> moving; // parsed files whose bundle the save replaces
    if (saveSources) {
        qelSourceBundleWriter writer;
        for (size_t i = 0; i < count; ++i) {
            const std::string path = companionPath(listPath, i, ".source");
            const std::string temporary = companions.add(path);
            if (temporary.empty() ||
                !writer.writeBundle(temporary, parsedFiles[i]->getIncludeRoot(),
                                    parsedFiles[i]->getSourceOrigin()))
                return cannotWrite(path);
        }
        for (size_t i = 0; i < count; ++i)
            if (readsFromListBundle(*parsedFiles[i], listPath, count))
                moving.push_back(i);
    }
    const std::string failure = companions.replaceAll();
    // Each new bundle holds the texts of its parsed file, wherever they came from.
    for (size_t i : moving) {
        const std::string bundle = companionPath(listPath, i, ".source");
        if (companions.wasReplaced(bundle))
            parsedFiles[i]->setSourceOrigin(qelSourceOrigin(bundle.c_str()));
    }
    if (!failure.empty())
        return failure;
    if (!qelVisFileWriter::write(listPath.c_str(), static_cast<int>(count), saveSources))
        return cannotWrite(listPath);
    return "";
}
