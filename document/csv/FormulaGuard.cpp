#include "document/csv/FormulaGuard.h"

namespace {

constexpr char kApostrophe = '\'';

// Whether text, after the apostrophes it starts with, starts with what a spreadsheet reads as the
// beginning of a formula.
bool StartsLikeFormula(const std::string& text) {
  const std::size_t first = text.find_first_not_of(kApostrophe);
  if (first == std::string::npos) return false;
  const char c = text[first];
  return c == '=' || c == '+' || c == '-' || c == '@' || c == '\t' || c == '\r';
}

}  // namespace

std::string GuardedLabel(const std::string& label) {
  return StartsLikeFormula(label) ? kApostrophe + label : label;
}

std::string UnguardedLabel(const std::string& field) {
  const bool guarded = !field.empty() && field.front() == kApostrophe && StartsLikeFormula(field);
  return guarded ? field.substr(1) : field;
}
