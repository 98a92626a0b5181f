// ShortSchemeDescription: a whole cutting scheme as a list of sheet descriptions. The search keeps
// these as its results, the scheme file stores the main scheme as one, and windows rebuild a full
// Scheme from it (Scheme::Rebuild).
#pragma once

#include <vector>

#include "engine/ShortPaperDescription.h"

// Record:
// | offset | size   | field                                        |
// | 0      | 4      | number of sheet descriptions                 |
// | 4      | varies | each ShortPaperDescription record, in order  |
class ShortSchemeDescription : public std::vector<ShortPaperDescription>, public Serializable {
 public:
  void WriteTo(std::int32_t& offset, std::uint8_t* buffer) const override;
  // Resizes to the count read and lets each element read itself. Throws DataError when the data
  // ends early or the count cannot fit in what follows.
  void ReadFrom(std::int32_t& offset, const ReadBuffer& buffer) override;

  // RemapReferences of every sheet description, in order.
  void RemapReferences(const PointerReMap& input_map, const PointerReMap& output_map);
  // Pieces cut per output source: the sum over the sheets of PieceCounts times the sheet's Count
  // (empty places are counted under the key 0 like any other). A total beyond the 32-bit range is
  // clamped to it (see ObjectsCountMap).
  ObjectsCountMap PieceTotals() const;
  // Sheets used per input source: map[Format] += Count for each sheet description, clamped alike.
  ObjectsCountMap SheetTotals() const;

  // Equal PieceTotals and equal SheetTotals: the order of the sheets and the patterns are not
  // compared, so two schemes that cut the same pieces from the same numbers of sheets are equal.
  // The totals are compared exactly, in 64 bits: a search with large quantities compares schemes
  // whose totals pass the 32-bit range (376 pieces on 6 353 501 sheets), which must not be taken
  // for equal because both were clamped.
  bool operator==(const ShortSchemeDescription& other) const;
  bool operator!=(const ShortSchemeDescription& other) const { return !(*this == other); }
};

// Whether two schemes are the same layout: the same sheets in the same order, each with its count,
// stock and cut records (where == compares only what they cut).
bool SameLayout(const ShortSchemeDescription& one, const ShortSchemeDescription& other);
