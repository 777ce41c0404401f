/*
 * Turns a colour profile into .prf text. write rejects a null path, then has printFileWhole run
 * printProfile on the open stream. printProfile writes the comment header listing each category
 * name, then one entry per category, then the selection-colour entry. The override flags come from
 * the global category records rather than from the profile, so those records must hold the wanted
 * flags when write is called.
 */
#include "formats/profilewriter.h"

#include "categories.h"
#include "colorprofile.h"
#include "wholefile.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>

namespace {

// A component 0.0-1.0 as 0-255, truncated; values the format cannot hold (negative, NaN,
// beyond int) are clamped so that the file still reads back.
int componentValue(float component)
{
    double value = component * 255.0;
    // The negated test also catches NaN, for which every comparison is false; -0.2 gives -51.0 and
    // so 0.
    if (!(value >= 0.0))
        return 0;
    if (value >= INT_MAX)
        return INT_MAX;
    // Truncation, not rounding: 0.5 gives 127.5, written as 127, and 1.0 gives 255.
    return static_cast<int>(value);
}

void writeEntry(FILE* file, int nodeId, const qelColor& color, bool visible, bool overrideFlag)
{
    fprintf(file, "node { %d, { %d, %d, %d }, %s, %s }\n", nodeId, componentValue(color.red),
            componentValue(color.green), componentValue(color.blue), visible ? "true" : "false",
            overrideFlag ? "true" : "false");
}

// The lines of the format, from the profile and the category records.
void printProfile(FILE* file, const qelColorProfile& profile)
{
    fputs("// color profile\n"
          "//\n"
          "// format: node { nodeid, { red, green, blue }, visible, override }\n"
          "//\n"
          "// nodeid: unique integer identifier\n"
          "// visible: true or false\n"
          "// override: true or false\n"
          "// red, green, blue: color values in the range 0..255\n"
          "//\n"
          "// valid node identifiers:\n",
          file);
    for (int i = 0; i < CATEGORY_COUNT; ++i)
        fprintf(file, "// %d: %s\n", i, categoryInfo[i].name);
    fprintf(file, "// %d: cushion selection\n//\n", CATEGORY_SELECTION_COLOR);
    for (int i = 0; i < CATEGORY_COUNT; ++i)
        writeEntry(file, i, *profile.getColor(i), profile.isVisible(i), categories[i].overrideFlag);
    // The selection entry is always written as not visible and with override true, whatever the
    // profile or records hold.
    writeEntry(file, CATEGORY_SELECTION_COLOR, *profile.getSelectionColor(), false, true);
}

} // namespace

std::string qelColorProfileWriter::write(const char* path, const qelColorProfile& profile)
{
    if (!path)
        return std::strerror(EINVAL);
    return printFileWhole(path, [&profile](FILE* file) { printProfile(file, profile); });
}
