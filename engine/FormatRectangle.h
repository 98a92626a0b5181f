// FormatRectangle: a width and a height, the size of a sheet, a piece or a free area, with the
// guillotine split that every cut tree is built from.
#pragma once

#include <cstdint>
#include <string>

#include "engine/Serialize.h"

// Record (8 bytes):
// | offset | size | field  |
// | 0      | 4    | Width  |
// | 4      | 4    | Height |
class FormatRectangle : public Serializable {
 public:
  std::int32_t Width = 0;   // drawn horizontally
  std::int32_t Height = 0;  // drawn vertically

  FormatRectangle() = default;
  FormatRectangle(std::int32_t width, std::int32_t height) : Width(width), Height(height) {}

  void WriteTo(std::int32_t& offset, std::uint8_t* buffer) const override;
  void ReadFrom(std::int32_t& offset, const ReadBuffer& buffer) override;

  FormatRectangle Rotated() const { return {Height, Width}; }
  FormatRectangle Grown(std::int32_t dw, std::int32_t dh) const;
  // True when this rectangle fits into other without turning.
  bool FitsInto(const FormatRectangle& other) const { return other.Width >= Width && other.Height >= Height; }
  bool Contains(const FormatRectangle& other) const { return Width >= other.Width && Height >= other.Height; }
  bool operator==(const FormatRectangle& other) const {
    return Width == other.Width && Height == other.Height;
  }
  // Remainders of splits can be zero or negative; those hold no piece.
  bool IsEmpty() const { return Width <= 0 || Height <= 0; }
  // Width x Height. The product is taken in 64 bits so that sizes whose product passes 2^31
  // give their true area instead of a wrapped one.
  long double Area() const { return static_cast<long double>(static_cast<std::int64_t>(Width) * Height); }
  // "1200 X 800".
  std::string Text() const;
  // Each size becomes the larger of its own and other's.
  void Extend(const FormatRectangle& other);

  // The single guillotine step: this rectangle is a free area W x H, piece w x h lies in its
  // top-left corner, cut_width is the kerf each cut consumes. Stores the two remainders:
  //
  //   vertical_first:            otherwise:
  //   +-----+---+-----------+    +-----+---+-----------+
  //   |piece| c |   right   |    |piece| c |   right   |  right: (W-w-c) x min(h,H)
  //   +-----+   |  (W-w-c)  |    +-----+---+-----------+
  //   |  c  |   |    x H    |    |         c           |
  //   +-----+   |           |    +---------------------+
  //   |bottom|  |           |    |   bottom W x (H-h-c)|
  //   +-----+---+-----------+    +---------------------+
  //   bottom: min(w,W) x (H-h-c)
  //
  // Returns whether the piece fits (W >= w and H >= h); the remainders are stored either way and
  // may then be empty or negative.
  bool Split(const FormatRectangle& piece, FormatRectangle& right, FormatRectangle& bottom,
             bool vertical_first, std::int32_t cut_width) const;
};
