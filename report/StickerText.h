// StickerText: the lines of text on one piece sticker and how they are fitted into it. A line that
// is too wide takes its next shorter form, then, where that is allowed, loses whole words from its
// end (marked with "…"), and failing that is left out: a size or a number is never cut in the
// middle. A long label is first broken onto two lines. When the lines are too many for the
// sticker's height, the least needed go first: the job, then the label's second line (the label
// is shortened onto one), then the sheet line, then the label; the size stays longest. Measuring is left to
// the caller, so that the printout measures in its fonts and tests in characters.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "report/PieceStickers.h"

// The fonts of a sticker: the label large, the size bold, the rest small.
enum class StickerTextRole { Label, Size, Detail };

struct StickerLine {
  // The forms of the line, longest first; never empty.
  std::vector<std::string> Forms;
  StickerTextRole Role = StickerTextRole::Detail;
  // The last form may lose words from its end.
  bool ShortenByWords = false;
  // Lines of lower rank are dropped first when the height runs short.
  std::int32_t Rank = 0;
  // A first form too wide for one line is broken between words onto two.
  bool Wrap = false;
};

// The grain marks: a double arrow along the grain (across for the width, upright for the height)
// for a piece that may not be turned, a turning arrow for one that may.
std::string GrainMark(StickerGrain grain);

// The lines of sticker from the top, translated: the label (none when empty), the size with the
// grain mark, "Sheet 2 (1/3) · cut 7" (the board part only when the entry has several boards, the
// cut part only when a cut frees the piece), the job.
std::vector<StickerLine> StickerLines(const PieceSticker& sticker);

// Widths and heights of texts in the font of a role, in the units of the sticker's box.
class StickerTextMetrics {
 public:
  virtual ~StickerTextMetrics() = default;
  virtual std::int32_t Width(const std::string& text, StickerTextRole role) const = 0;
  virtual std::int32_t LineHeight(StickerTextRole role) const = 0;
};

struct FittedStickerLine {
  std::string Text;
  StickerTextRole Role = StickerTextRole::Detail;
  // From the top of the box.
  std::int32_t Top = 0;

  bool operator==(const FittedStickerLine&) const = default;
};

struct FittedSticker {
  // The lines kept, top down, in the order given.
  std::vector<FittedStickerLine> Lines;
  // Every line was kept in its first form.
  bool Whole = true;
};

// Fits lines into a box of width x height as the header says: each line in the first form that
// fits the width (a wrapped line on two lines counts as its first form), the lines one under the
// other from the top.
FittedSticker FitStickerLines(const std::vector<StickerLine>& lines, std::int32_t width, std::int32_t height,
                              const StickerTextMetrics& metrics);
