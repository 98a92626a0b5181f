// Hand-made cut trees for the engine tests: a sheet's cut records in preorder, each a piece of its
// own size and cut order or an empty place, turned into the records a stored sheet holds.
#pragma once

#include <cstdint>
#include <vector>

#include "EngineTestSupport.h"
#include "engine/OneCutDescription.h"

// One cut record: a piece of Width x Height with its cut order, or an empty place (Width 0).
struct Record {
  std::int32_t Width = 0;
  std::int32_t Height = 0;
  bool VerticalFirst = false;
};
inline Record V(std::int32_t width, std::int32_t height) { return {width, height, true}; }
inline Record H(std::int32_t width, std::int32_t height) { return {width, height, false}; }
inline constexpr Record E{};

// The cut records of records, each piece with a format of its own added to set.
inline OneCutDescriptions CutsOf(FormatSet& set, const std::vector<Record>& records) {
  OneCutDescriptions cuts;
  for (const Record& record : records) {
    if (record.Width == 0) {
      cuts.emplace_back();
      continue;
    }
    const OutFormat* piece = set.AddOut(MakeOut(record.Width, record.Height, 1, false));
    cuts.emplace_back(ReferenceTo(piece->Source), false, record.VerticalFirst);
  }
  return cuts;
}
