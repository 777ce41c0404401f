// The extension a save chooser's filter gives a typed name.
#include "gui/filterextension.h"

#include <gtest/gtest.h>

namespace {

const char* const choosers = "Visualization files (*.vis)|*.vis|XML files (*.xml)|*.xml|"
                             "Images (*.png;*.jpg)|*.png;*.jpg|Scans (*.j?g)|*.j?g|"
                             "All files (*.*)|*.*";

TEST(FilterExtension, IsTheFirstPlainPatternsOfTheChosenFilter)
{
    const struct
    {
        const char* wildcard;
        int index;
        const char* extension;
    } cases[] = {
        {choosers, 0, ".vis"},       {choosers, 1, ".xml"},
        {choosers, 2, ".png"}, // the first of several
        {choosers, 3, ""},     // wildcards in the extension
        {choosers, 4, ""},     // any file
        {choosers, 5, ""},     // no such filter
        {choosers, -1, ""},          {"Color profiles (*.prf)|*.prf", 0, ".prf"},
        {"Everything (*)|*", 0, ""}, {"", 0, ""},
        {"no patterns", 0, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(qelFilterExtension(c.wildcard, c.index), c.extension)
            << c.wildcard << " at " << c.index;
}

TEST(FilterExtension, GoesOnlyOnANameWithoutOne)
{
    const struct
    {
        const char* path;
        const char* extension;
        const char* saved;
    } cases[] = {
        {"/home/u/list", ".vis", "/home/u/list.vis"},
        {"/home/u/list.", ".vis", "/home/u/list.vis"},
        {"/home/u/list.vis", ".vis", "/home/u/list.vis"},
        {"/home/u/list.VIS", ".vis", "/home/u/list.VIS"},
        {"/home/u/list.txt", ".vis", "/home/u/list.txt"}, // the user's own choice
        {"/home/u.d/list", ".vis", "/home/u.d/list.vis"}, // a dot in a directory is no extension
        {"/home/u/.hidden", ".vis", "/home/u/.hidden.vis"},
        {"/home/u/caf\xE9", ".prf", "/home/u/caf\xE9.prf"}, // bytes as they are
        {"/home/u/list", "", "/home/u/list"},
        {"list", ".vis", "list.vis"},
        {"", ".vis", ""}, // no name: nothing to save under
        {"/home/u/", ".vis", "/home/u/"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(qelWithExtension(c.path, c.extension), c.saved) << c.path;
}

} // namespace
