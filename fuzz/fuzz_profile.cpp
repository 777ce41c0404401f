// Any bytes as a .prf file: the parser answers true or false and nothing else; a profile it
// accepts is written and must read back.

#include "categories.h"
#include "colorprofile.h"
#include "formats/profileparser.h"
#include "formats/profilewriter.h"
#include "fuzzinputfile.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

namespace {

bool inRange(const qelColor* c)
{
    return c->red <= 1.0f && c->green <= 1.0f && c->blue <= 1.0f;
}

bool inRange(const qelColorProfile& profile)
{
    for (int i = 0; i < CATEGORY_COUNT; ++i) {
        if (!inRange(profile.getColor(i)))
            return false;
    }
    return inRange(profile.getSelectionColor());
}

std::string contents(const char* path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static FuzzInputFile input;
    static FuzzInputFile output;
    static bool initialised = (initCategories(), true);
    (void)initialised;

    qelColorProfileParser parser;
    if (!parser.parse(input.write(data, size)))
        return 0;
    qelColorProfile parsed = parser.getProfile();
    if (!qelColorProfileWriter::write(output.getPath(), parsed).empty())
        abort();
    std::string written = contents(output.getPath());
    qelColorProfileParser again;
    if (!again.parse(output.getPath()))
        abort();
    // With components in the format's range 0-255 the file reads back to itself.
    if (!qelColorProfileWriter::write(output.getPath(), again.getProfile()).empty())
        abort();
    if (inRange(parsed) && contents(output.getPath()) != written)
        abort();
    return 0;
}
