// TextPattern: messages of the language table that are built from parts ("%1: %2 is not a whole
// number") keep their parts as numbered placeholders, so that each language puts the field, the
// value and the limits where its own word order wants them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// pattern with "%1" replaced by values[0], "%2" by values[1] and so on up to "%9", in one pass:
// a value that itself holds "%2" (a label the user typed) stays as it is. A placeholder without a
// value, and a '%' followed by anything else, are kept as written.
std::string FillPattern(std::string_view pattern, const std::vector<std::string>& values);
