#include "gui/filterextension.h"

#include <cstddef>

std::string qelFilterExtension(const std::string& wildcard, int index)
{
    if (index < 0)
        return "";
    // Descriptions and patterns alternate; the filter's patterns are at 2 * index + 1.
    size_t start = 0;
    for (int field = 0; field < 2 * index + 1; ++field) {
        start = wildcard.find('|', start);
        if (start == std::string::npos)
            return "";
        ++start;
    }
    const size_t end = wildcard.find_first_of("|;", start);
    const std::string pattern =
        wildcard.substr(start, end == std::string::npos ? end : end - start);
    if (pattern.size() < 3 || pattern.compare(0, 2, "*.") != 0 ||
        pattern.find_first_of("*?[", 2) != std::string::npos)
        return "";
    return pattern.substr(1);
}

std::string qelWithExtension(const std::string& path, const std::string& extension)
{
    const size_t nameStart = path.rfind('/') == std::string::npos ? 0 : path.rfind('/') + 1;
    // Without a name there is nothing to name: ".vis" alone would be a hidden file.
    if (extension.empty() || nameStart == path.size())
        return path;
    // A dot that starts the name makes it hidden, not an extension.
    const size_t dot = path.rfind('.');
    if (dot != std::string::npos && dot > nameStart && dot + 1 < path.size())
        return path;
    if (dot != std::string::npos && dot > nameStart)
        return path + extension.substr(1);
    return path + extension;
}
