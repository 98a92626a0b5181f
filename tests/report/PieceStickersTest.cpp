// The stickers of a scheme: one per physical piece in cutting order, each naming its sheet, board
// and the cut that frees it as the printed sheet page numbers it; and the lines written on a
// sticker as the room runs short.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/CutWidth.h"
#include "engine/EngineTestSupport.h"
#include "engine/MultiLanguageSupport.h"
#include "report/PieceStickers.h"
#include "report/StickerText.h"

namespace {

OneCutDescription Place(const TestSource& piece, bool vertical_first, bool rotated = false) {
  return {ReferenceTo<FormatSource>(&piece), rotated, vertical_first};
}

ShortPaperDescription Entry(const TestSource& stock, std::int32_t count, OneCutDescriptions cuts) {
  ShortPaperDescription sheet;
  sheet.Format = ReferenceTo<FormatSource>(&stock);
  sheet.Count = count;
  sheet.assign(cuts.begin(), cuts.end());
  return sheet;
}

std::unique_ptr<OutFormat> Piece(std::int32_t width, std::int32_t height, bool rotatable,
                                 const std::string& label) {
  auto piece = std::make_unique<OutFormat>(MakeOut(width, height, 9, rotatable));
  piece->Label = label;
  return piece;
}

class PieceStickersTest : public ::testing::Test {
 protected:
  void SetUp() override { Languages().SetLanguage("English"); }

  ScopedCutWidth cut_width{4};
  TestSource plain_stock{std::make_unique<InFormat>(MakeIn(1000, 600, 9))};
  TestSource trimmed_stock{std::make_unique<InFormat>(MakeIn(1000, 500, 9, 10))};
  TestSource door{Piece(400, 300, true, "Door")};
  TestSource shelf{Piece(300, 200, false, "Shelf")};
  TestSource plain{Piece(400, 296, true, "")};
  TestSource side{Piece(400, 200, false, "Left side")};
};

// Sheet 1 (two boards) is the two-level tree of the cut list's test: Door cut vertical first,
// Shelf in its side rest, the unlabelled piece filling its lower rest. Sheet 2 (one board, trim
// 10) holds Left side turned although it may not be turned. Sheet 3 is cut to no board.
TEST_F(PieceStickersTest, OneStickerPerPieceOfEveryBoardInCuttingOrder) {
  ShortSchemeDescription scheme;
  scheme.push_back(
      Entry(plain_stock, 2, {Place(door, true), Place(shelf, false), {}, {}, Place(plain, false), {}, {}}));
  scheme.push_back(Entry(trimmed_stock, 1, {Place(side, false, true), {}, {}}));
  scheme.push_back(Entry(plain_stock, 0, {Place(door, true), {}, {}}));
  const std::vector<PieceSticker> stickers = SchemeStickers(scheme, "kitchen");
  const auto sticker = [](const char* label, FormatRectangle size, std::int32_t sheet, std::int32_t board,
                          std::int32_t boards, std::int32_t cut, StickerGrain grain) {
    return PieceSticker{label, size, "kitchen", sheet, board, boards, cut, grain};
  };
  const std::vector<PieceSticker> expected = {
      sticker("Door", {400, 300}, 1, 1, 2, 2, StickerGrain::MayTurn),
      sticker("Shelf", {300, 200}, 1, 1, 2, 4, StickerGrain::AlongWidth),
      sticker("", {400, 296}, 1, 1, 2, 2, StickerGrain::MayTurn),
      sticker("Door", {400, 300}, 1, 2, 2, 2, StickerGrain::MayTurn),
      sticker("Shelf", {300, 200}, 1, 2, 2, 4, StickerGrain::AlongWidth),
      sticker("", {400, 296}, 1, 2, 2, 2, StickerGrain::MayTurn),
      // Turned by hand: the size is still the ordered one, the grain now runs up the piece.
      // Trims 1 and 2, then the cut below the turned 200 x 400 (3) and right of it (4).
      sticker("Left side", {400, 200}, 2, 1, 1, 4, StickerGrain::AlongHeight),
  };
  EXPECT_EQ(stickers, expected);
}

// A fixed-pitch font: every character one unit wide (two in the label's font), lines 10 high.
class CharacterMetrics : public StickerTextMetrics {
 public:
  std::int32_t Width(const std::string& text, StickerTextRole role) const override {
    std::int32_t characters = 0;
    for (const char c : text) characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    return characters * (role == StickerTextRole::Label ? 2 : 1);
  }
  std::int32_t LineHeight(StickerTextRole) const override { return 10; }
};

std::vector<std::string> Texts(const FittedSticker& fitted) {
  std::vector<std::string> texts;
  for (const FittedStickerLine& line : fitted.Lines) texts.push_back(line.Text);
  return texts;
}

TEST_F(PieceStickersTest, LinesGiveWayByFormsWordsAndRankNeverMidNumber) {
  const PieceSticker sticker{"Left side panel",       {600, 300}, "kitchen job", 2, 1, 3, 7,
                             StickerGrain::AlongWidth};
  struct Case {
    const char* name;
    std::int32_t width, height;
    std::vector<std::string> texts;
    bool whole;
  };
  // Widths: label 30 (two units a character), size line 12, sheet line 21, job 11.
  const std::vector<Case> cases = {
      {"room for all",
       30,
       40,
       {"Left side panel", "600 X 300  \u2194", "Sheet 2 (1/3) \u00b7 cut 7", "kitchen job"},
       true},
      // The label goes on a second line; the sheet line loses its board; the job has no room left.
      {"narrower", 20, 40, {"Left side", "panel", "600 X 300  \u2194", "Sheet 2 \u00b7 cut 7"}, false},
      // The label's second line loses words; the size its grain mark, the sheet line its cut.
      {"narrow", 10, 40, {"Left", "side\u2026", "600 X 300", "Sheet 2"}, false},
      // Pins "never cut mid-number": a size that does not fit is left out, not cut to "600".
      {"too narrow for the size", 8, 40, {"Sheet 2", "kitchen\u2026"}, false},
      // Short of height, the job goes first, then the label takes one line before the sheet line goes.
      {"wrapped label, low", 20, 30, {"Left side\u2026", "600 X 300  \u2194", "Sheet 2 \u00b7 cut 7"}, false},
      // Two lines of room: the job goes first, then the sheet line.
      {"low", 30, 20, {"Left side panel", "600 X 300  \u2194"}, false},
      {"one line", 30, 12, {"600 X 300  \u2194"}, false},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    const FittedSticker fitted =
        FitStickerLines(StickerLines(sticker), test.width, test.height, CharacterMetrics());
    EXPECT_EQ(Texts(fitted), test.texts);
    EXPECT_EQ(fitted.Whole, test.whole);
    // Lines stand one under the other from the top.
    for (std::size_t index = 0; index < fitted.Lines.size(); ++index) {
      EXPECT_EQ(fitted.Lines[index].Top, static_cast<std::int32_t>(10 * index));
    }
  }
}

}  // namespace
