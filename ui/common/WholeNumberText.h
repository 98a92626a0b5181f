// The one rule by which the windows read a whole number that the user typed: an optional sign
// ('+' or '-') and decimal digits, nothing else (no blanks), within the 32-bit range. It is the
// rule of every door (WholeNumberFromText of engine/NumberTexts.h), so the command line and CSV
// import read the same texts alike.
#pragma once

#include <QString>
#include <cstdint>

// Answers whether text is such a number and stores it in value; value is left alone otherwise.
bool ParseWholeNumber(const QString& text, std::int32_t& value);
