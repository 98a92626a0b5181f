/*
 * Does the size arithmetic of cutting and stores a size as two integers. Sums are clamped to 32
 * bits instead of overflowing.
 */
#include "engine/FormatRectangle.h"

#include <algorithm>

#include "engine/Int32Arithmetic.h"

void FormatRectangle::WriteTo(std::int32_t& offset, std::uint8_t* buffer) const {
  WriteInt(offset, buffer, Width);
  WriteInt(offset, buffer, Height);
}

void FormatRectangle::ReadFrom(std::int32_t& offset, const ReadBuffer& buffer) {
  Width = ReadInt(offset, buffer);
  Height = ReadInt(offset, buffer);
}

std::string FormatRectangle::Text() const {
  return std::to_string(Width) + " X " + std::to_string(Height);
}

FormatRectangle FormatRectangle::Grown(std::int32_t dw, std::int32_t dh) const {
  return {SaturatingSum(Width, dw), SaturatingSum(Height, dh)};
}

void FormatRectangle::Extend(const FormatRectangle& other) {
  Width = std::max(Width, other.Width);
  Height = std::max(Height, other.Height);
}

// For 1000 x 800, piece 300 x 200 and cut 4, vertical_first gives right 696 x 800 and bottom 300 x
// 596, otherwise 696 x 200 and 1000 x 596. Neither output may be this rectangle or piece, which
// are still read after the first store.
bool FormatRectangle::Split(const FormatRectangle& piece, FormatRectangle& right, FormatRectangle& bottom,
                            bool vertical_first, std::int32_t cut_width) const {
  // Widened before the minus, since negating the smallest 32-bit value would overflow.
  right.Width = SaturatingSum(Width, -std::int64_t{piece.Width}, -std::int64_t{cut_width});
  bottom.Height = SaturatingSum(Height, -std::int64_t{piece.Height}, -std::int64_t{cut_width});
  if (vertical_first) {
    right.Height = Height;
    bottom.Width = std::min(piece.Width, Width);
  } else {
    right.Height = std::min(piece.Height, Height);
    bottom.Width = Width;
  }
  return Width >= piece.Width && Height >= piece.Height;
}
