// The one rule by which the windows read a whole number that the user typed: an optional sign
// and decimal digits, nothing else (no blanks), within the 32-bit range.
#pragma once

#include <QString>
#include <cstdint>

// Answers whether text is such a number and stores it in value; value is left alone otherwise.
bool ParseWholeNumber(const QString& text, std::int32_t& value);
