/*
 * Parses a color profile of entries shaped {id, {r, g, b}, visible, override} into the profile,
 * each color component divided by 255 into a float. Colors and visibility go into the profile as
 * each entry is read, while override flags are staged in pendingOverrides and copied to the
 * categories only when the parse succeeds. Ids at or above CATEGORY_COUNT set the selection color
 * instead.
 */
#include "formats/profileparser.h"

#include <climits>

bool qelColorProfileParser::parse(const char* path)
{
    // Starting from the current flags means categories absent from the file keep their override
    // flag.
    for (int i = 0; i < CATEGORY_COUNT; ++i)
        pendingOverrides[i] = categories[i].overrideFlag;
    Outcome outcome = parseFile(path, "node", [this] { return parseEntry(); });
    if (outcome == Outcome::failed)
        return false;
    // A lexical error after at least one entry still keeps the entries read; with none, the file
    // is refused.
    if (outcome == Outcome::lexicalError && getEntryCount() == 0) {
        // Not a profile: a binary file or other text must not load as an empty profile.
        message = "error in lexical scanner";
        return false;
    }
    for (int i = 0; i < CATEGORY_COUNT; ++i)
        categories[i].overrideFlag = pendingOverrides[i];
    return true;
}

bool qelColorProfileParser::parseEntry()
{
    if (!scanNext())
        return false;
    int nodeId = 0;
    int red = 0;
    int green = 0;
    int blue = 0;
    bool visible = false;
    bool overrideFlag = false;
    bool ok = expectItem(SYM_CBRACEOPEN) && readInt(nodeId) && expectItem(SYM_COMMA) &&
              expectItem(SYM_CBRACEOPEN) && readInt(red) && expectItem(SYM_COMMA) &&
              readInt(green) && expectItem(SYM_COMMA) && readInt(blue) &&
              expectItem(SYM_CBRACECLOSE) && expectItem(SYM_COMMA) && readBool(visible) &&
              expectItem(SYM_COMMA) && readBool(overrideFlag) && expectItem(SYM_CBRACECLOSE);
    if (!ok)
        return false;
    // Example: 255, 128, 0 give about 1.0, 0.502, 0.0; the components are not clamped.
    qelColor color(static_cast<float>(red / 255.0), static_cast<float>(green / 255.0),
                   static_cast<float>(blue / 255.0));
    applyEntry(nodeId, color, visible, overrideFlag);
    return true;
}

void qelColorProfileParser::applyEntry(int nodeId, const qelColor& color, bool visible,
                                       bool overrideFlag)
{
    if (nodeId >= CATEGORY_COUNT) {
        profile.setSelectionColor(color);
        return;
    }
    profile.setColor(nodeId, color);
    profile.setVisible(nodeId, visible);
    pendingOverrides[nodeId] = overrideFlag;
}

bool qelColorProfileParser::readInt(int& value)
{
    skipBlanks();
    if (scanner.getToken() == SYM_INTEGER) {
        long long number = 0;
        for (char digit : scanner.getText()) {
            // The check runs after each digit, so number never grows past INT_MAX by more than one
            // digit's worth: "2147483648" fails on its last digit.
            number = number * 10 + (digit - '0');
            if (number > INT_MAX) {
                setMessage("integer out of range");
                return false;
            }
        }
        value = static_cast<int>(number);
    }
    // When the token is not an integer, value is left as it was and expect reports the mismatch.
    return expect(SYM_INTEGER);
}

bool qelColorProfileParser::readBool(bool& value)
{
    skipBlanks();
    if (scanner.getToken() == SYM_STRING) {
        const std::string& word = scanner.getText();
        if (word != "true" && word != "false") {
            setMessage("expected boolean value");
            return false;
        }
        // Only the exact words true and false are accepted; any other string fails before expect
        // runs.
        value = word == "true";
    }
    return expect(SYM_STRING);
}
