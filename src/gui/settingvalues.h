#ifndef RAVO_GUI_SETTINGVALUES_H
#define RAVO_GUI_SETTINGVALUES_H

#include <string>

// The range of an int variable in the settings window. Column sizes and the header font
// height are divided by or built from, so they are at least 1; the border is at least 0.
int qelSettingMinimum(const char* name);
const int qelSettingMaximum = 1000;

// The whole number that the value field's text holds, when it lies within the range: an
// empty field or one still being typed (a sign alone, other characters) holds none.
bool qelParseSettingValue(const std::string& text, int minimum, int maximum, int& value);

#endif
