// TotalFormats: the formats of a document as the user entered them (built with the totals), in
// list order, for the commands that show or print statistics; owns them.
#pragma once

#include "document/SchemeDocument.h"
#include "engine/FormatVector.h"

struct TotalFormats {
  FormatVector inputs, outputs;

  // The document's models must outlive the formats (they are their sources).
  explicit TotalFormats(const SchemeDocument& document);
  ~TotalFormats();
  TotalFormats(const TotalFormats&) = delete;
  TotalFormats& operator=(const TotalFormats&) = delete;
};
