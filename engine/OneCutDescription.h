// OneCutDescription: one node of a sheet's cut tree as a storable record: the source of the piece
// placed in a rest, whether it lies turned, and which of the two cuts around it comes first. A sheet
// description lists its tree as a preorder run of these records (see ShortPaperDescription); the
// engine's cut tree and the visual editor write and read the same runs.
#pragma once

#include <vector>

#include "engine/Serialize.h"

// Record (12 bytes, fixed positions):
// | offset | size | field                                          |
// | 0      | 4    | reserved, zero                                 |
// | 4      | 4    | Source (a remapped reference; 0 = empty place) |
// | 8      | 1    | Rotated, 1 or 0                                |
// | 9      | 1    | VerticalFirst, 1 or 0                          |
// | 10     | 2    | reserved, zero                                 |
// Reading takes bytes 4 to 9 (a flag byte that is not 0 reads as true) and ignores the reserved
// bytes; all 12 bytes must lie inside the data.
class OneCutDescription : public Serializable {
 public:
  static constexpr std::int32_t kRecordSize = 12;

  // The source of the piece's output format; 0 marks an empty place (no rest, or a rest without a
  // piece). Must be remapped to a small number before it is written.
  ObjectReference Source = 0;
  bool Rotated = false;
  bool VerticalFirst = false;

  OneCutDescription() = default;
  OneCutDescription(ObjectReference source, bool rotated, bool vertical_first)
      : Source(source), Rotated(rotated), VerticalFirst(vertical_first) {}

  void WriteTo(std::int32_t& offset, std::uint8_t* buffer) const override;
  // Throws DataError when fewer than 12 bytes remain at offset.
  void ReadFrom(std::int32_t& offset, const ReadBuffer& buffer) override;

  bool operator==(const OneCutDescription& other) const {
    return Source == other.Source && Rotated == other.Rotated && VerticalFirst == other.VerticalFirst;
  }
};

using OneCutDescriptions = std::vector<OneCutDescription>;
