// ShortPaperDescription: a sheet pattern without pointers to format objects: its cut tree as cut
// records, how many sheets are cut to it and the source of its input format. The search keeps these,
// the scheme file stores them, and windows rebuild full papers from them (Paper::Rebuild).
#pragma once

#include <cstdint>

#include "engine/ObjectsCountMap.h"
#include "engine/OneCutDescription.h"
#include "engine/PointerReMap.h"

// The vector elements are the cut records (Cuts): the tree in preorder with empty places. For a
// rest: its own record {piece source, Rotated, VerticalFirst}, then the side rest's records (or one
// empty record when there is no side rest), then the same for the lower rest. A tree of k rests
// gives 2k + 1 records; a paper without a tree gives the single empty record.
//
// Record:
// | offset | size   | field                                   |
// | 0      | 4      | Format (reference to the input source)  |
// | 4      | 4      | Count                                   |
// | 8      | 4      | number n of cut records                 |
// | 12     | 12 x n | the OneCutDescription records, in order |
class ShortPaperDescription : public OneCutDescriptions, public Serializable {
 public:
  // How many sheets are cut to this pattern.
  std::int32_t Count = 0;
  // The source of the input format; 0 = none.
  ObjectReference Format = 0;

  OneCutDescriptions& Cuts() { return *this; }
  const OneCutDescriptions& Cuts() const { return *this; }

  void WriteTo(std::int32_t& offset, std::uint8_t* buffer) const override;
  // Resizes the records to the count read (new ones empty, surplus ones dropped). Throws DataError
  // when the data ends early or the count cannot fit in what follows.
  void ReadFrom(std::int32_t& offset, const ReadBuffer& buffer) override;

  // Format := input_map[Format], every record's Source := output_map[Source]; references the maps
  // do not hold become 0.
  void RemapReferences(const PointerReMap& input_map, const PointerReMap& output_map);
  // map[Source] += 1 for every record, empty records included (under the key 0).
  ObjectsCountMap PieceCounts() const;

  // Equal Count, equal Format and equal PieceCounts; the shape of the tree is not compared, so
  // the same pieces in another arrangement are equal.
  bool operator==(const ShortPaperDescription& other) const;
  bool operator!=(const ShortPaperDescription& other) const { return !(*this == other); }
};
