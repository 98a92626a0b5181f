// The one rule by which the windows read a real number that the user typed: an optional sign,
// decimal digits with at most one decimal separator among them, at least one digit, nothing else
// (no blanks, no exponent, no group separators). The separator is the system's, which is also the
// one the program writes numbers with.
#pragma once

#include <QString>

// Answers whether text is such a number with the given separator and stores it in value; value is
// left alone otherwise.
bool ParseRealNumber(const QString& text, QChar separator, double& value);
// The same with the system's decimal separator (QLocale().decimalPoint()).
bool ParseRealNumber(const QString& text, double& value);

// Makes the system's decimal separator the one the program writes numbers with (statistics, the
// off-cuts line), so that what the windows show reads back by the rule above. A separator that is
// not a single ASCII character leaves the program's one alone.
void UseSystemDecimalSeparator();
