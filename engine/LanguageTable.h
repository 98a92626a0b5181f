// The rows of the built-in language table: every English key the program shows, with its
// Ukrainian and Russian text. MultiLanguageSupport builds its maps from these rows; nothing else
// reads them.
#pragma once

#include <span>

// One key and its texts, UTF-8. An empty text means "show the key" (the product name has none).
struct LanguageTableRow {
  const char* English;
  const char* Ukrainian;
  const char* Russian;
};

// Every row, in the order the table lists them; the keys are unique.
std::span<const LanguageTableRow> LanguageTableRows();
