// FormulaGuard: how an exported list keeps a spreadsheet from running a label as a formula. A
// spreadsheet that opens a CSV file takes a field starting with '=', '+', '-' or '@' (or a tab or
// carriage return before one) as a formula, so "=1+1" or "@SUM(A1)" would be evaluated; an
// apostrophe in front makes it plain text there. The export puts one in, the import takes it out,
// so that every label comes back exactly as it was written:
//
//   | label      | written     | read back  |
//   | =1+1       | '=1+1       | =1+1       |
//   | -x         | '-x         | -x         |
//   | 'quoted    | 'quoted     | 'quoted    |
//   | '=x        | ''=x        | '=x        |
//
// The rule looks past any apostrophes a label starts with, so a label whose own apostrophes come
// before a guarded character keeps them all. Only labels are guarded: numbers ("-5") are written
// as they are and read as numbers.
#pragma once

#include <string>

// label with one apostrophe put in front when, after the apostrophes it starts with, it starts
// with one of = + - @ tab CR; label itself otherwise.
std::string GuardedLabel(const std::string& label);

// The label a field written by GuardedLabel stands for: field with one apostrophe less when it
// starts with an apostrophe and, after its apostrophes, with one of = + - @ tab CR; field itself
// otherwise. UnguardedLabel(GuardedLabel(label)) == label for every label.
std::string UnguardedLabel(const std::string& field);
