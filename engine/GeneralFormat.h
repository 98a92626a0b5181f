// GeneralFormat, InFormat and OutFormat: a stock sheet on hand or a piece wanted, with its
// quantities. The engine takes quantities from these objects and gives them back with Consume.
#pragma once

#include <cstdint>
#include <string>

#include "engine/FormatRectangle.h"
#include "engine/FormatSource.h"
#include "engine/Int32Arithmetic.h"

// Record (16 bytes):
// | offset | size | field                    |
// | 0      | 8    | Rect (FormatRectangle)   |
// | 8      | 4    | Quantity                 |
// | 12     | 4    | Selected (1 or 0)        |
// Source is never stored.
class GeneralFormat : public Serializable {
 public:
  FormatRectangle Rect;
  // Sheets on hand or pieces wanted; while the engine works, the number still available.
  std::int32_t Quantity = 0;
  // Takes part in the search.
  bool Selected = false;
  // The source this format was built from; null for a default format or one read from a record.
  const FormatSource* Source = nullptr;

  GeneralFormat() = default;
  GeneralFormat(const FormatRectangle& rect, std::int32_t quantity, bool selected, const FormatSource* source)
      : Rect(rect), Quantity(quantity), Selected(selected), Source(source) {}
  GeneralFormat(const GeneralFormat&) = default;
  GeneralFormat& operator=(const GeneralFormat&) = default;

  void WriteTo(std::int32_t& offset, std::uint8_t* buffer) const override;
  void ReadFrom(std::int32_t& offset, const ReadBuffer& buffer) override;
  // Takes n from the quantity; a negative n gives back.
  virtual void Consume(std::int32_t n) { Quantity = WrappingSubtract(Quantity, n); }

  long double TotalArea() const { return Rect.Area() * Quantity; }
  // Formats are equal when their rectangles are; quantities, flags and Source are not compared.
  bool operator==(const GeneralFormat& other) const { return Rect == other.Rect; }
};

// Record (20 bytes): the GeneralFormat record, then EdgeTrim at offset 16.
class InFormat : public GeneralFormat {
 public:
  // Strip taken off the right and bottom edges before cutting.
  std::int32_t EdgeTrim = 0;
  // An off-cut of an earlier job put back on the rack: cut from it before full sheets. Not part of
  // the record: the files that keep the mark store it in a section of their own.
  bool Remnant = false;

  InFormat() = default;
  InFormat(const GeneralFormat& general, std::int32_t edge_trim)
      : GeneralFormat(general), EdgeTrim(edge_trim) {}

  void WriteTo(std::int32_t& offset, std::uint8_t* buffer) const override;
  void ReadFrom(std::int32_t& offset, const ReadBuffer& buffer) override;

  // The area that can be cut, anchored at the sheet's top-left corner.
  FormatRectangle UsableRect() const {
    return {SaturatingSum(Rect.Width, -std::int64_t{EdgeTrim}),
            SaturatingSum(Rect.Height, -std::int64_t{EdgeTrim})};
  }
  // A remnant and a full sheet of the same size are different stock, so the mark is compared too.
  bool operator==(const InFormat& other) const {
    return Rect == other.Rect && EdgeTrim == other.EdgeTrim && Remnant == other.Remnant;
  }
};

// Record (28 bytes):
// | offset | size | field                  |
// | 0      | 16   | the GeneralFormat record |
// | 16     | 4    | MinQuantity            |
// | 20     | 4    | MaxQuantity            |
// | 24     | 4    | Rotatable (1 or 0)     |
// Label is not part of the record: the files that keep labels store them in a section of their own
// (document/PieceLabelSection.h), so that the record stays what older readers expect.
class OutFormat : public GeneralFormat {
 public:
  std::int32_t MinQuantity = 0;
  std::int32_t MaxQuantity = 0;
  // The piece may be placed turned by 90 degrees.
  bool Rotatable = true;
  // The user's name for the piece, empty for none; UTF-8 within the rules of engine/PieceLabel.h.
  // Copies carry it, so every piece of a cut tree shows the label of its format.
  std::string Label;

  OutFormat() = default;
  OutFormat(const GeneralFormat& general, std::int32_t minimum, std::int32_t maximum, bool rotatable)
      : GeneralFormat(general), MinQuantity(minimum), MaxQuantity(maximum), Rotatable(rotatable) {}

  void WriteTo(std::int32_t& offset, std::uint8_t* buffer) const override;
  void ReadFrom(std::int32_t& offset, const ReadBuffer& buffer) override;
  // Lowers the minimal, normal and maximal quantities together.
  void Consume(std::int32_t n) override;

  long double MinArea() const { return Rect.Area() * MinQuantity; }
  long double MaxArea() const { return Rect.Area() * MaxQuantity; }
  // "3" when all three quantities are equal, otherwise "2-5-8" (minimum-normal-maximum).
  std::string QuantityText() const;
};
