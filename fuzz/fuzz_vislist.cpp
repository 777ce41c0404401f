// Any bytes as a .vis list: the parser answers true or false, and the bundle list is either
// empty or pairs one bundle slot with each structure file.

#include "formats/visparser.h"
#include "fuzzinputfile.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static FuzzInputFile input;
    qelVisFileParser parser;
    parser.parse(input.write(data, size));
    size_t bundles = parser.getSourceBundles().size();
    if (bundles != 0 && bundles != parser.getStructureFiles().size())
        abort();
    return 0;
}
