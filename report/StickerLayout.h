// StickerLayout: the geometry of a sheet of sticker paper: the paper, a grid of columns x rows of
// equal stickers, the margins round the grid and the gaps between stickers, and from them the
// rectangle of each sticker on the page. Lengths are whole hundredths of a millimetre, so that the
// common label sheets (99.1 x 38.1 mm stickers, 4.65 mm side margins) are exact. The sticker
// printout, the labels dialog and `trimora-cli print --labels` use it; the named presets are the
// common A4 label sheets.
//
//   SideMargin                          the grid is centred: the same margin left and right,
//   |<>+--------+ ColumnGap +--------+  the same at the top and the bottom; each sticker is
//      |  1     |<-------->|  2     |  (paper - 2 margins - gaps) / count wide and high,
//      +--------+          +--------+  truncated to whole hundredths. Stickers are numbered
//      RowGap                           across, then down (1, 2 on the first row).
//      +--------+          +--------+
//      |  3     |          |  4     |
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Units of a sticker length per millimetre.
inline constexpr std::int32_t kStickerUnitsPerMillimetre = 100;
// The most columns and the most rows a grid may have.
inline constexpr std::int32_t kMaxStickerGridSide = 40;
// The smallest sticker that still takes a size and a sheet number legibly: 15 x 8 mm.
inline constexpr std::int32_t kMinStickerWidth = 15 * kStickerUnitsPerMillimetre;
inline constexpr std::int32_t kMinStickerHeight = 8 * kStickerUnitsPerMillimetre;

// A rectangle on the sticker paper, from its top-left corner, in hundredths of a millimetre.
struct StickerRect {
  std::int32_t Left = 0;
  std::int32_t Top = 0;
  std::int32_t Width = 0;
  std::int32_t Height = 0;

  bool operator==(const StickerRect&) const = default;
};

struct StickerLayout {
  // A4 upright.
  std::int32_t PaperWidth = 210 * kStickerUnitsPerMillimetre;
  std::int32_t PaperHeight = 297 * kStickerUnitsPerMillimetre;
  std::int32_t Columns = 3;
  std::int32_t Rows = 8;
  // Left and right of the grid.
  std::int32_t SideMargin = 0;
  // Above and below the grid.
  std::int32_t TopMargin = 50;
  // Between two stickers side by side, and between two rows.
  std::int32_t ColumnGap = 0;
  std::int32_t RowGap = 0;
  // A thin outline round each sticker, for plain paper that is cut by hand.
  bool Outlines = false;

  // Columns x Rows.
  std::int32_t StickersPerPage() const { return Columns * Rows; }
  bool operator==(const StickerLayout&) const = default;
};

// A common sheet of labels: a short key for the command line and its layout.
struct StickerPreset {
  const char* Key;
  StickerLayout Layout;
};

// The presets, the default (3 x 8 on A4, 70 x 37 mm) first.
const std::vector<StickerPreset>& StickerPresets();
// The preset of key (case as written, "a4-3x8"); null when there is none.
const StickerPreset* FindStickerPreset(std::string_view key);
// The name a preset or any layout is offered by: "3 × 8 (A4, 70 × 37 mm)", the unit translated;
// the paper is named "A4" when it is A4 upright, else by its size.
std::string StickerLayoutName(const StickerLayout& layout);

// Why layout cannot be printed, translated: a grid outside 1..kMaxStickerGridSide, a negative
// margin or gap, or stickers smaller than kMinStickerWidth x kMinStickerHeight (the grid does not
// fit the paper). Empty when it can.
std::string StickerLayoutError(const StickerLayout& layout);
// The size of every sticker (Left and Top 0); may be negative for a layout with an error.
StickerRect StickerSize(const StickerLayout& layout);
// The rectangle of the sticker at place (0-based, across then down) on a page.
// REQUIRES: StickerLayoutError(layout) is empty; 0 <= place < StickersPerPage().
StickerRect StickerRectAt(const StickerLayout& layout, std::int32_t place);

// A length as millimetres with the decimal separator of the texts and no trailing zeros: 9910 ->
// "99.1", 3700 -> "37".
std::string MillimetreText(std::int32_t length);
// Millimetres written with '.' or ',' and at most two decimals ("4.65", "2,5", "0"), as a length;
// none for anything else (a sign, a third decimal, more than 10 metres).
std::optional<std::int32_t> LengthFromMillimetreText(std::string_view text);
