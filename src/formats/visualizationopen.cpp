#include "formats/visualizationopen.h"

#include "formats/visparser.h"
#include "formats/visualizationstage.h"
#include "keptfile.h"

std::string qelOpenVisualizationList(const std::string& path,
                                     std::vector<qelStructureSource>& structures)
{
    structures.clear();
    return qelReadWholeVisualization(path, [&structures](const std::string& listPath) {
        structures.clear(); // a read made again, without the lock, starts afresh
        qelVisFileParser list;
        if (!list.parse(listPath.c_str()))
            return std::string(list.getMessage());
        const std::vector<std::string> files = list.getStructureFiles();
        // The format passes over whatever is no entry: any file would open as nothing.
        if (files.empty())
            return std::string("it holds no visualisation entry");
        const std::vector<std::string> bundles = list.getSourceBundles();
        for (size_t i = 0; i < files.size(); ++i) {
            // An entry without a bundle ("") reads its texts from disk.
            const bool bundled = i < bundles.size() && !bundles[i].empty();
            structures.emplace_back(files[i],
                                    qelSourceOrigin(bundled ? bundles[i].c_str() : nullptr),
                                    qelKeptFile::open(files[i]));
        }
        return std::string();
    });
}
