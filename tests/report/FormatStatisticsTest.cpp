#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/FormatVector.h"
#include "engine/MultiLanguageSupport.h"
#include "engine/NumberTexts.h"
#include "engine/Paper.h"
#include "engine/PaperRest.h"
#include "engine/RestWalk.h"
#include "engine/Scheme.h"
#include "report/FormatStatistics.h"
#include "report/StatisticsTables.h"

namespace {

// Stands for a format panel: only its identity matters to the statistics.
class PanelStub : public FormatSource {
 public:
  std::unique_ptr<GeneralFormat> CreateFormat(bool) const override { return nullptr; }
};

// Puts the program-wide language and separator back after a test.
class TextSettings {
 public:
  TextSettings(const std::string& language, char separator)
      : language_(Languages().CurrentLanguage()), separator_(DecimalSeparator()) {
    Languages().SetLanguage(language);
    SetDecimalSeparator(separator);
  }
  ~TextSettings() {
    Languages().SetLanguage(language_);
    SetDecimalSeparator(separator_);
  }

 private:
  std::string language_;
  char separator_;
};

// Places piece in a new rest in slot. Statistics read the pieces, the shape of the tree and the
// rests' sizes (a piece counts as cut only where it fits), so Finish gives the rests their sizes;
// their positions are left at zero.
PaperRest& Put(std::unique_ptr<PaperRest>& slot, Paper& paper, OutFormat& piece) {
  slot = std::make_unique<PaperRest>(FormatRectangle{}, 0, 0, &paper, &slot == &paper.Root);
  slot->Piece = &piece;
  return *slot;
}

// Gives each rest of paper's tree the remainder its parent's piece leaves, without a width of cut.
void SizeRests(Paper& paper) {
  if (!paper.Root) return;
  paper.Root->Size = paper.Format->UsableRect();
  WalkRests(*paper.Root, [](PaperRest& rest) {
    FormatRectangle side;
    FormatRectangle lower;
    rest.Size.Split(rest.PlacedRect(), side, lower, rest.VerticalFirst != 0, 0);
    if (rest.SideRest) rest.SideRest->Size = side;
    if (rest.LowerRest) rest.LowerRest->Size = lower;
    return true;
  });
}

InFormat Sheet(const PanelStub& panel, std::int32_t width, std::int32_t height, std::int32_t quantity) {
  return InFormat(GeneralFormat({width, height}, quantity, true, &panel), 0);
}

OutFormat Piece(const PanelStub& panel, std::int32_t width, std::int32_t height, std::int32_t minimum,
                std::int32_t quantity, std::int32_t maximum, bool rotatable) {
  return OutFormat(GeneralFormat({width, height}, quantity, true, &panel), minimum, maximum, rotatable);
}

// One scheme over three sheet formats (C unused) and four piece formats (U unused). The scheme
// works on its own format objects, as a search run does; the tables are given separate objects
// built from the same panels with the totals, and match the records through the panels.
class FormatStatisticsTest : public ::testing::Test {
 protected:
  PanelStub panel_a, panel_b, panel_c, panel_p, panel_q, panel_r, panel_u;
  InFormat sheet_a = Sheet(panel_a, 1200, 800, 10);
  InFormat sheet_b = Sheet(panel_b, 2000, 1000, 4);
  OutFormat piece_p = Piece(panel_p, 1000, 300, 6, 6, 6, true);
  OutFormat piece_q = Piece(panel_q, 400, 300, 8, 10, 12, false);
  OutFormat piece_r = Piece(panel_r, 400, 400, 2, 2, 2, true);
  // Declared after the formats: destroying it gives their quantities back.
  Scheme scheme;

  Paper& AddPaper(InFormat* format) {
    scheme.Add(std::make_unique<Paper>());
    Paper& paper = *scheme.Papers.back();
    paper.Format = format;
    return paper;
  }
  void Finish(Paper& paper, std::int32_t count) {
    SizeRests(paper);
    paper.Recompute();
    paper.SetCount(count);
  }

  void SetUp() override {
    // Sheet 1, A 1200 x 800 cut 3 times:   Sheet 2, A cut once:
    //   +------------+---+                   +----+--------+
    //   |  P 1000x300|   |                   |Q   |        |
    //   +------------+   |                   |400x300      |
    //   |                |                   +----+        |
    //   +----------------+                   |R   |        |
    //   used 1000 x 300, f = 0.3125          |400x400      |
    //                                        +----+--------+
    //                                        used 400 x 700, f = 280000 / 960000
    Paper& first = AddPaper(&sheet_a);
    Put(first.Root, first, piece_p);
    Finish(first, 3);
    Paper& second = AddPaper(&sheet_a);
    Put(Put(second.Root, second, piece_q).LowerRest, second, piece_r);
    Finish(second, 1);
    // Sheet 3, B 2000 x 1000 cut twice: Q with Q to its right and P below; f = 540000 / 2000000.
    //   +----+----+------+
    //   |Q   |Q   |      |
    //   +----+----+      |
    //   |P 1000x300      |   used 1000 x 600
    //   +----------+     |
    //   +----------------+
    Paper& third = AddPaper(&sheet_b);
    PaperRest& root = Put(third.Root, third, piece_q);
    Put(root.SideRest, third, piece_q);
    Put(root.LowerRest, third, piece_p);
    Finish(third, 2);
    // Sheet 4, B cut once with nothing on it: f = 0.
    Paper& fourth = AddPaper(&sheet_b);
    Finish(fourth, 1);
    scheme.Recompute();
  }
};

TEST_F(FormatStatisticsTest, SchemeRecordsPerFormat) {
  InFormatInfoMap inputs;
  OutFormatInfoMap outputs;
  CollectStatistics(scheme, inputs, outputs);

  // A: 3 + 1 sheets; the used format takes the widest width and the highest height separately.
  const InFormatInfo& a = inputs[&panel_a];
  EXPECT_EQ(a.UsedQuantity, 4);
  EXPECT_EQ(a.UsedFormat, FormatRectangle(1000, 700));
  EXPECT_EQ(a.FillRatios.Min, 280000.0L / 960000.0L);
  EXPECT_EQ(a.FillRatios.Max, 0.3125L);
  // B: the empty sheet counts as used and brings its ratio 0, but no used size.
  const InFormatInfo& b = inputs[&panel_b];
  EXPECT_EQ(b.UsedQuantity, 3);
  EXPECT_EQ(b.UsedFormat, FormatRectangle(1000, 600));
  EXPECT_EQ(b.FillRatios.Min, 0.0L);
  EXPECT_EQ(b.FillRatios.Max, 0.27L);
  EXPECT_EQ(inputs.count(&panel_c), 0u);

  // P: 3 on sheet 1, and 1 on sheet 3 cut twice. Q: 1 on sheet 2, and 2 on sheet 3 cut twice.
  EXPECT_EQ(outputs[&panel_p].CutQuantity, 5);
  EXPECT_EQ(outputs[&panel_q].CutQuantity, 5);
  EXPECT_EQ(outputs[&panel_r].CutQuantity, 1);
  EXPECT_EQ(outputs[&panel_q].FillRatios.Min, 0.27L);
  EXPECT_EQ(outputs[&panel_q].FillRatios.Max, 280000.0L / 960000.0L);
  EXPECT_EQ(outputs.count(&panel_u), 0u);
  // Looking up a format the scheme does not use reads the start values.
  EXPECT_EQ(outputs[&panel_u].CutQuantity, 0);
  EXPECT_EQ(outputs[&panel_u].FillRatios.Min, 1.0L);
  EXPECT_EQ(outputs[&panel_u].FillRatios.Max, 0.0L);

  TextSettings settings("English", ',');
  EXPECT_EQ(a.FillRatios.OffcutsText(), "68,75 - 70,83%");  // fewest off-cuts first
  EXPECT_EQ(b.FillRatios.OffcutsText(), "73 - 100%");
  EXPECT_EQ(outputs[&panel_r].FillRatios.OffcutsText(), "70,83 - 70,83%");
}

TEST_F(FormatStatisticsTest, SingleSheetAndRepeatedCollection) {
  // The sheet step alone: sheet 3 counts twice for its sheets and for each of its pieces.
  InFormatInfoMap inputs;
  OutFormatInfoMap outputs;
  CollectStatistics(*scheme.Papers[2], inputs, outputs);
  EXPECT_EQ(inputs.size(), 1u);
  EXPECT_EQ(inputs[&panel_b].UsedQuantity, 2);
  EXPECT_EQ(inputs[&panel_b].FillRatios.Min, 0.27L);
  EXPECT_EQ(inputs[&panel_b].FillRatios.Max, 0.27L);
  EXPECT_EQ(outputs.size(), 2u);
  EXPECT_EQ(outputs[&panel_q].CutQuantity, 4);
  EXPECT_EQ(outputs[&panel_p].CutQuantity, 2);

  // Collecting into the same maps adds up.
  CollectStatistics(*scheme.Papers[0], inputs, outputs);
  EXPECT_EQ(outputs[&panel_p].CutQuantity, 5);
  EXPECT_EQ(outputs[&panel_p].FillRatios.Max, 0.3125L);
  EXPECT_EQ(inputs[&panel_a].UsedQuantity, 3);

  // A sheet rebuilt after its input panel was removed has neither format nor tree: it adds nothing.
  Paper orphan;
  CollectStatistics(orphan, inputs, outputs);
  EXPECT_EQ(inputs.size(), 2u);
  EXPECT_EQ(inputs.count(nullptr), 0u);
}

TEST_F(FormatStatisticsTest, Tables) {
  InFormatInfoMap inputs;
  OutFormatInfoMap outputs;
  CollectStatistics(scheme, inputs, outputs);

  // The document's lists: fresh formats from the panels with the totals, in list order.
  InFormat totals_a = Sheet(panel_a, 1200, 800, 10);
  InFormat totals_c = Sheet(panel_c, 500, 500, 2);
  InFormat totals_b = Sheet(panel_b, 2000, 1000, 4);
  OutFormat totals_u = Piece(panel_u, 50, 50, 3, 3, 3, true);
  OutFormat totals_p = Piece(panel_p, 1000, 300, 6, 6, 6, true);
  OutFormat totals_q = Piece(panel_q, 400, 300, 8, 10, 12, false);
  OutFormat totals_r = Piece(panel_r, 400, 400, 2, 2, 2, true);
  const FormatVector sheets{&totals_a, &totals_c, &totals_b};
  const FormatVector pieces{&totals_u, &totals_p, &totals_q, &totals_r};

  TextSettings settings("English", ',');
  const TextTable input_table = InputStatisticsTable(sheets, inputs);
  const TextTable expected_inputs = {
      {"Input format", "Quantity", "Used quantity", "Used format", "Off-cuts"},
      {"1200 X 800", "10", "4", "1000 X 700", "68,75 - 70,83%"},
      // Unused: the cells of its use stay empty rather than reading "100 - 0%".
      {"500 X 500", "2", "", "", ""},
      {"2000 X 1000", "4", "3", "1000 X 600", "73 - 100%"},
      // 960000 x 10 + 250000 x 2 + 2000000 x 4, and 960000 x 4 + 2000000 x 3.
      {"Area", "18,1e+6", "9,84e+6", "", ""},
  };
  EXPECT_EQ(input_table, expected_inputs);

  const TextTable output_table = OutputStatisticsTable(pieces, outputs);
  const TextTable expected_outputs = {
      {"Output format", "Rotate", "Quantity", "Cut quantity", "Off-cuts"},
      {"50 X 50", "yes", "3", "", ""},
      {"1000 X 300", "yes", "6", "5", "68,75 - 73%"},
      {"400 X 300", "no", "8-10-12", "5", "70,83 - 73%"},
      {"400 X 400", "yes", "2", "1", "70,83 - 70,83%"},
      // Normal quantities: 2500 x 3 + 300000 x 6 + 120000 x 10 + 160000 x 2; cut: 300000 x 5 +
      // 120000 x 5 + 160000 x 1.
      {"Area", "", "3,33e+6", "2,26e+6", ""},
  };
  EXPECT_EQ(output_table, expected_outputs);

  // With no statistics at all every format row is left open and the used areas are 0.
  const TextTable empty = InputStatisticsTable(sheets, {});
  EXPECT_EQ(empty[1], (std::vector<std::string>{"1200 X 800", "10", "", "", ""}));
  EXPECT_EQ(empty.back(), (std::vector<std::string>{"Area", "18,1e+6", "0", "", ""}));
}

TEST_F(FormatStatisticsTest, TablesSpeakTheCurrentLanguage) {
  InFormatInfoMap inputs;
  OutFormatInfoMap outputs;
  CollectStatistics(scheme, inputs, outputs);
  InFormat totals_a = Sheet(panel_a, 1200, 800, 10);
  OutFormat totals_q = Piece(panel_q, 400, 300, 8, 10, 12, false);
  OutFormat totals_r = Piece(panel_r, 400, 400, 2, 2, 2, true);

  TextSettings settings("Ukrainian", '.');
  const TextTable input_table = InputStatisticsTable(FormatVector{&totals_a}, inputs);
  EXPECT_EQ(input_table.front(),
            (std::vector<std::string>{"Вхідний лист", "Кількість", "Використана кількість",
                                      "Використаний формат", "Відходи"}));
  EXPECT_EQ(input_table[1][4], "68.75 - 70.83%");
  EXPECT_EQ(input_table.back()[0], "Площа");
  const TextTable output_table = OutputStatisticsTable(FormatVector{&totals_q, &totals_r}, outputs);
  EXPECT_EQ(output_table.front()[0], "Формат");
  EXPECT_EQ(output_table.front()[3], "Вирізана кількість");
  EXPECT_EQ(output_table[1][1], "ні");
  EXPECT_EQ(output_table[2][1], "так");
}

}  // namespace

// A main-scheme sheet may be cut up to 2^31 - 1 times (a file can say so, and the stock may hold
// that many); its pieces then number more than 32 bits hold, and the sum once overflowed.
TEST(FormatStatisticsCountTest, CountsBeyondThirtyTwoBitsAddUp) {
  PanelStub sheet_panel, piece_panel;
  InFormat sheet = Sheet(sheet_panel, 100, 100, INT32_MAX);
  OutFormat piece = Piece(piece_panel, 10, 10, INT32_MAX, INT32_MAX, INT32_MAX, true);
  Paper paper;
  paper.Format = &sheet;
  Put(Put(paper.Root, paper, piece).SideRest, paper, piece);
  SizeRests(paper);
  paper.Recompute();
  // Set, not consumed: the statistics read the count only.
  paper.Count = INT32_MAX;
  InFormatInfoMap inputs;
  OutFormatInfoMap outputs;
  CollectStatistics(paper, inputs, outputs);
  CollectStatistics(paper, inputs, outputs);
  EXPECT_EQ(inputs[&sheet_panel].UsedQuantity, 2 * std::int64_t{INT32_MAX});
  EXPECT_EQ(outputs[&piece_panel].CutQuantity, 4 * std::int64_t{INT32_MAX});
  paper.Count = 0;
}
