// Any bytes as a .context preset: the reader answers true or false and nothing else; a
// preset it accepts is written and must read back the same.

#include "formats/contextpreset.h"
#include "formats/contextpresetwriter.h"
#include "fuzzinputfile.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static FuzzInputFile input;
    static FuzzInputFile output;
    qelContextPreset preset;
    if (!preset.load(input.write(data, size)))
        return 0;
    const qelParseContext& read = preset.getContext();
    if (!qelContextPresetWriter::write(output.getPath(), read).empty())
        abort();
    qelContextPreset again;
    if (!again.load(output.getPath()))
        abort();
    const qelParseContext& reread = again.getContext();
    if (reread.includes != read.includes || reread.defines != read.defines ||
        reread.additional != read.additional)
        abort();
    return 0;
}
