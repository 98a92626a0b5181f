/*
 * Works out sticker rectangles from a grid, and converts lengths to and from millimetre text.
 * StickerSize is the base that the layout's name, its error check and StickerRectAt all build on.
 * It also answers for layouts that cannot be printed, which lets StickerLayoutError judge and
 * report the size; StickerRectAt expects that check to have passed. Lengths stay whole numbers
 * throughout, and only MillimetreText divides in floating point.
 */
#include "report/StickerLayout.h"

#include <cassert>

#include "engine/MultiLanguageSupport.h"
#include "engine/NumberTexts.h"

namespace {

constexpr std::int32_t kA4Width = 210 * kStickerUnitsPerMillimetre;
constexpr std::int32_t kA4Height = 297 * kStickerUnitsPerMillimetre;
// 10 metres: far beyond any paper, well inside 32 bits.
constexpr std::int64_t kLongestLength = 10000LL * kStickerUnitsPerMillimetre;

// RowGap, Outlines and the paper size keep the defaults of StickerLayout, so a preset that needs
// another value must set it after this call.
StickerLayout A4Grid(std::int32_t columns, std::int32_t rows, std::int32_t side_margin,
                     std::int32_t top_margin, std::int32_t column_gap) {
  StickerLayout layout;
  layout.Columns = columns;
  layout.Rows = rows;
  layout.SideMargin = side_margin;
  layout.TopMargin = top_margin;
  layout.ColumnGap = column_gap;
  return layout;
}

// What is left of extent for one of count stickers.
std::int32_t StickerExtent(std::int32_t extent, std::int32_t margin, std::int32_t gap, std::int32_t count) {
  // Keeps the division below from a zero count, since StickerLayoutName does not check the layout
  // first.
  if (count <= 0) return 0;
  // Computed in 64 bits so that doubling a margin or multiplying a gap cannot overflow. The width
  // for a4-2x7 is 21000 - 2 * 465 - 250 = 19820, and halved 9910, or 99.1 mm. Margins wider than
  // the paper make it negative.
  const std::int64_t free = std::int64_t{extent} - 2LL * margin - std::int64_t{gap} * (count - 1);
  return static_cast<std::int32_t>(free / count);
}

}  // namespace

const std::vector<StickerPreset>& StickerPresets() {
  // Each sticker size follows from the margins and gaps the sheets are made with.
  static const std::vector<StickerPreset> presets = {
      {"a4-3x8", A4Grid(3, 8, 0, 50, 0)},        // 70 x 37 mm
      {"a4-2x7", A4Grid(2, 7, 465, 1515, 250)},  // 99.1 x 38.1 mm
      {"a4-3x7", A4Grid(3, 7, 725, 1515, 250)},  // 63.5 x 38.1 mm
      {"a4-2x4", A4Grid(2, 4, 0, 50, 0)},        // 105 x 74 mm
  };
  return presets;
}

const StickerPreset* FindStickerPreset(std::string_view key) {
  for (const StickerPreset& preset : StickerPresets()) {
    // Compares the characters, not the addresses. The pointer returned leads into the static list,
    // so it stays valid after the call.
    if (key == preset.Key) return &preset;
  }
  return nullptr;
}

std::string StickerLayoutName(const StickerLayout& layout) {
  const StickerRect size = StickerSize(layout);
  const std::string paper =
      layout.PaperWidth == kA4Width && layout.PaperHeight == kA4Height
          ? "A4"
          : MillimetreText(layout.PaperWidth) + " \u00d7 " + MillimetreText(layout.PaperHeight);
  return std::to_string(layout.Columns) + " \u00d7 " + std::to_string(layout.Rows) + " (" + paper + ", " +
         MillimetreText(size.Width) + " \u00d7 " + MillimetreText(size.Height) + " " + Translate("mm") + ")";
}

std::string StickerLayoutError(const StickerLayout& layout) {
  // Comes before the size test, because a count below 1 gives size 0 and would be reported as a
  // grid that does not fit. The message spells out 40, so it must change together with
  // kMaxStickerGridSide.
  if (layout.Columns < 1 || layout.Rows < 1 || layout.Columns > kMaxStickerGridSide ||
      layout.Rows > kMaxStickerGridSide) {
    return Translate("A sticker grid has 1 to 40 columns and 1 to 40 rows");
  }
  if (layout.SideMargin < 0 || layout.TopMargin < 0 || layout.ColumnGap < 0 || layout.RowGap < 0) {
    return Translate("Margins and gaps cannot be negative");
  }
  const StickerRect size = StickerSize(layout);
  if (size.Width < kMinStickerWidth || size.Height < kMinStickerHeight) {
    // Margins and gaps that use up the paper give a negative size, which the message shows as 0.
    const auto shown = [](std::int32_t length) { return MillimetreText(length < 0 ? 0 : length); };
    return Translate("The sticker grid does not fit the paper") + ": " + shown(size.Width) + " \u00d7 " +
           shown(size.Height) + " " + Translate("mm") + " " + Translate("per sticker, at least") + " " +
           MillimetreText(kMinStickerWidth) + " \u00d7 " + MillimetreText(kMinStickerHeight) + " " +
           Translate("mm");
  }
  return "";
}

StickerRect StickerSize(const StickerLayout& layout) {
  return {0, 0, StickerExtent(layout.PaperWidth, layout.SideMargin, layout.ColumnGap, layout.Columns),
          StickerExtent(layout.PaperHeight, layout.TopMargin, layout.RowGap, layout.Rows)};
}

StickerRect StickerRectAt(const StickerLayout& layout, std::int32_t place) {
  assert(StickerLayoutError(layout).empty());
  assert(place >= 0 && place < layout.StickersPerPage());
  StickerRect rect = StickerSize(layout);
  // Place 4 of a4-3x7 is column 1, row 1: Left is 725 + (6350 + 250) = 7325 and Top is 1515 + 3810
  // = 5325.
  const std::int32_t column = place % layout.Columns;
  const std::int32_t row = place / layout.Columns;
  rect.Left = layout.SideMargin + column * (rect.Width + layout.ColumnGap);
  rect.Top = layout.TopMargin + row * (rect.Height + layout.RowGap);
  return rect;
}

std::string MillimetreText(std::int32_t length) {
  return RealText(static_cast<long double>(length) / kStickerUnitsPerMillimetre, DecimalSeparator());
}

std::optional<std::int32_t> LengthFromMillimetreText(std::string_view text) {
  std::int64_t whole = 0;
  std::int64_t hundredths = 0;
  int decimals = -1;  // -1 before the separator
  int whole_digits = 0;
  for (const char c : text) {
    // Only the first separator gets in here; a second one falls through to the refusal at the end.
    if ((c == '.' || c == ',') && decimals < 0) {
      decimals = 0;
    } else if (c >= '0' && c <= '9') {
      if (decimals < 0) {
        whole = whole * 10 + (c - '0');
        ++whole_digits;
        // Tested at every digit, so whole cannot overflow however long the text is. It still
        // counts millimetres while the limit is in hundredths, so the exact test follows after the
        // conversion.
        if (whole > kLongestLength) return std::nullopt;
      } else {
        if (++decimals > 2) return std::nullopt;
        // The first decimal counts tens: "4.65" gives 60 + 5 = 65 and a length of 465, and "2,5"
        // gives 250.
        hundredths += (c - '0') * (decimals == 1 ? 10 : 1);
      }
    } else {
      return std::nullopt;
    }
  }
  // Refuses an empty text and ".5", while "5." passes as 500.
  if (whole_digits == 0) return std::nullopt;
  const std::int64_t length = whole * kStickerUnitsPerMillimetre + hundredths;
  if (length > kLongestLength) return std::nullopt;
  return static_cast<std::int32_t>(length);
}
