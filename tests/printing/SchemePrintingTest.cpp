// The printed pages on a made-up 600-dpi printer that records what is painted: the job's states,
// the text area, tables, footers, and the pages of a scheme and of single sheets.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QGuiApplication>
#include <algorithm>
#include <map>
#include <memory>
#include <string>

#include "engine/CutWidth.h"
#include "engine/MultiLanguageSupport.h"
#include "engine/NumberTexts.h"
#include "engine/UsableOffcuts.h"
#include "printing/CrowdedSheets.h"
#include "printing/RecordingPrintTarget.h"
#include "report/GridSheet.h"
#include "report/PrintSample.h"
#include "report/SheetTable.h"
#include "report/printing/SchemePrinting.h"

namespace {

class SchemePrintingTest : public ::testing::Test {
 protected:
  SchemePrintingTest() {
    auto target = std::make_unique<RecordingPrintTarget>();
    target_ = target.get();
    printing_ = std::make_unique<SchemePrinting>(std::move(target), [this] {
      ++questions_;
      return answer_;
    });
  }

  const std::vector<RecordedPage>& Pages() const { return target_->engine.pages; }
  // The texts of a page, in the order they were written.
  std::vector<std::string> TextsOf(const RecordedPage& page) const {
    std::vector<std::string> texts;
    for (const RecordedText& text : page.texts) texts.push_back(text.text);
    return texts;
  }
  static const RecordedText* Find(const RecordedPage& page, const std::string& text) {
    const auto found = std::find_if(page.texts.begin(), page.texts.end(),
                                    [&](const RecordedText& written) { return written.text == text; });
    return found == page.texts.end() ? nullptr : &*found;
  }
  // The texts written on the same baseline as the text given, left to right.
  static std::vector<std::string> LineOf(const RecordedPage& page, const std::string& text) {
    const RecordedText* anchor = Find(page, text);
    if (anchor == nullptr) return {};
    std::vector<RecordedText> line;
    for (const RecordedText& written : page.texts) {
      if (written.baseline == anchor->baseline) line.push_back(written);
    }
    std::sort(line.begin(), line.end(),
              [](const RecordedText& a, const RecordedText& b) { return a.x < b.x; });
    std::vector<std::string> texts;
    for (const RecordedText& written : line) texts.push_back(written.text);
    return texts;
  }

  // The numbers of the cut-list rows over pages, in the order printed: a row writes its number,
  // then its direction.
  static std::vector<std::int32_t> CutRowNumbers(const std::vector<RecordedPage>& pages) {
    std::vector<std::int32_t> numbers;
    for (const RecordedPage& page : pages) {
      for (std::size_t index = 0; index + 1 < page.texts.size(); ++index) {
        const std::string& next = page.texts[index + 1].text;
        const bool direction = next.rfind("vertical", 0) == 0 || next.rfind("horizontal", 0) == 0;
        if (direction && !page.texts[index].bold) numbers.push_back(std::stoi(page.texts[index].text));
      }
    }
    return numbers;
  }
  static std::vector<std::int32_t> AllNumbers(std::int32_t count) {
    std::vector<std::int32_t> numbers;
    for (std::int32_t number = 1; number <= count; ++number) numbers.push_back(number);
    return numbers;
  }
  // The box a text that was written across takes on the page, in device pixels.
  QRect BoxOf(const RecordedText& text) const {
    QFont font = QGuiApplication::font();
    font.setPointSizeF(text.points);
    font.setBold(text.bold);
    const QFontMetrics metrics(font, target_);
    return {text.x, text.baseline - metrics.ascent(),
            metrics.horizontalAdvance(QString::fromStdString(text.text)), metrics.height()};
  }
  // Every text written across and every rectangle lies in the text area, but for the footers
  // below it.
  void ExpectInsideTheTextArea() const {
    const PageMetrics& metrics = printing_->Metrics();
    const QRect area(metrics.LeftMargin, metrics.TopMargin, metrics.PrintableWidth, metrics.PrintableHeight);
    for (std::size_t index = 0; index < Pages().size(); ++index) {
      SCOPED_TRACE("page " + std::to_string(index + 1));
      for (const RecordedText& text : Pages()[index].texts) {
        if (text.upwards || text.text.rfind(Translate("Page") + "  ", 0) == 0) continue;
        EXPECT_TRUE(area.contains(BoxOf(text))) << text.text;
      }
      for (const QRect& box : Pages()[index].boxes) EXPECT_TRUE(area.contains(box));
    }
  }

  ScopedCutWidth cut_width_{PrintSample::kCutWidth};
  ScopedLanguage language_{"English"};
  PrintSample sample_;
  RecordingPrintTarget* target_ = nullptr;
  std::unique_ptr<SchemePrinting> printing_;
  bool answer_ = true;
  int questions_ = 0;
};

TEST_F(SchemePrintingTest, JobStartsOnPageOneWithTheTextAreaOfThePrinter) {
  EXPECT_TRUE(target_->landscape);
  EXPECT_FALSE(printing_->Active());

  ASSERT_TRUE(printing_->BeginPrinting());
  EXPECT_EQ(questions_, 1);
  EXPECT_TRUE(printing_->Active());
  EXPECT_EQ(printing_->PageNumber(), 1);
  // 600 dpi with 100 pixels unprintable on each side: 625 - 100 and 375 - 100.
  const PageMetrics& page = printing_->Metrics();
  EXPECT_EQ(page.LeftMargin, 525);
  EXPECT_EQ(page.TopMargin, 275);
  EXPECT_EQ(page.PrintableWidth, 6400 - 525 - 275);
  EXPECT_EQ(page.PrintableHeight, 4900 - 275 - 525);

  // The device may change between jobs (another printer chosen in the dialog): metrics follow.
  printing_->EndPrinting();
  EXPECT_FALSE(printing_->Active());
  EXPECT_EQ(target_->engine.devices_closed, 1);
  target_->values = {300, 300, 0, 0, 3300, 2550, 3300, 2550};
  ASSERT_TRUE(printing_->BeginPrinting());
  EXPECT_EQ(printing_->Metrics().LeftMargin, 312);
  EXPECT_EQ(printing_->Metrics().TopMargin, 187);
}

TEST_F(SchemePrintingTest, BeginningAgainEndsTheOpenJobFirst) {
  int closings = 0;
  target_->engine.closings_outside = &closings;
  ASSERT_TRUE(printing_->BeginPrinting());
  printing_->NewPage();
  ASSERT_TRUE(printing_->BeginPrinting());
  EXPECT_EQ(target_->engine.devices_opened, 2);
  EXPECT_EQ(closings, 1);
  EXPECT_EQ(printing_->PageNumber(), 1);
  // Destroying the object (and its target) finishes the open job.
  printing_.reset();
  target_ = nullptr;
  EXPECT_EQ(closings, 2);
}

TEST_F(SchemePrintingTest, DeclinedDialogPrintsNothing) {
  answer_ = false;
  EXPECT_FALSE(printing_->BeginPrinting());
  EXPECT_FALSE(printing_->Active());
  EXPECT_EQ(target_->engine.devices_opened, 0);

  // Nothing is drawn outside a job, and a table's size outputs are left as they were.
  StringTable table = StringTableOf({{"a", "b"}}, TextAlignment::Left);
  std::int32_t width = -7, height = -8;
  printing_->DrawTable(table, 0, 0, 1, 1, 1, width, height);
  EXPECT_EQ(width, -7);
  EXPECT_EQ(height, -8);
  printing_->PrintScheme(sample_.ThreeSheets(), sample_.Document());
  printing_->PrintSheetPage(sample_.OneSquare(), 1, false);
  printing_->PrintFooter("Page  1");
  printing_->EndPrinting();
  EXPECT_EQ(target_->engine.devices_opened, 0);
  EXPECT_EQ(target_->engine.devices_closed, 0);
}

TEST_F(SchemePrintingTest, ThreeSheetEntriesPrintFourPagesAndTheSheetPagesAreNumbered) {
  ASSERT_TRUE(printing_->BeginPrinting());
  printing_->PrintScheme(sample_.ThreeSheets(), sample_.Document());
  EXPECT_EQ(printing_->PageNumber(), 4);
  printing_->EndPrinting();

  ASSERT_EQ(Pages().size(), 4u);
  for (std::size_t index = 0; index < Pages().size(); ++index) {
    SCOPED_TRACE(index);
    std::vector<std::string> footers;
    for (const std::string& text : TextsOf(Pages()[index])) {
      if (text.rfind("Page", 0) == 0) footers.push_back(text);
    }
    if (index == 0) {
      EXPECT_TRUE(footers.empty()) << "the summary page has no footer";
    } else {
      EXPECT_EQ(footers, std::vector<std::string>{"Page  " + std::to_string(index + 1)});
      // Below the text area, on the paper the printer reaches, in the application's font.
      const RecordedText& footer = *Find(Pages()[index], footers[0]);
      const PageMetrics& page = printing_->Metrics();
      EXPECT_GT(footer.baseline, page.TopMargin + page.PrintableHeight);
      EXPECT_LE(footer.baseline, page.TopMargin + page.PrintableHeight + 600 * 10 / 24);
      EXPECT_LT(footer.x, page.LeftMargin + page.PrintableWidth);
      EXPECT_GT(footer.x, page.LeftMargin + page.PrintableWidth - 600);
      EXPECT_EQ(footer.points, QGuiApplication::font().pointSizeF());
    }
  }
  // Each sheet page shows its own sheet.
  EXPECT_EQ(LineOf(Pages()[1], "Input format:"),
            (std::vector<std::string>{"Input format:", "2500 X 1250", "3"}));
  EXPECT_EQ(LineOf(Pages()[2], "Input format:"),
            (std::vector<std::string>{"Input format:", "1830 X 915", "1"}));
  EXPECT_EQ(LineOf(Pages()[3], "Input format:"),
            (std::vector<std::string>{"Input format:", "2500 X 1250", "2"}));
  // The drawing: the sheet's outline, and one outline and one size text per piece.
  EXPECT_EQ(Pages()[1].rectangles, 1 + 3);
  EXPECT_NE(Find(Pages()[1], "800 X 300"), nullptr);
  EXPECT_EQ(Pages()[3].rectangles, 1);
}

TEST_F(SchemePrintingTest, UsableOffcutsAreHatchedOnTheDrawingAndListed) {
  const std::unique_ptr<Paper> paper = PrintedPaper(sample_.DoorsAndShelf(3), false);
  const FormatRectangle minimum{100, 100};
  const std::vector<UsableOffcut> offcuts = FindUsableOffcuts(*paper, minimum, PrintSample::kCutWidth);
  ASSERT_GE(offcuts.size(), 2u);
  const auto print = [this](const FormatRectangle& keep) {
    printing_->SetKeepOffcutsFrom(keep);
    EXPECT_TRUE(printing_->BeginPrinting());
    printing_->PrintSheetPage(sample_.DoorsAndShelf(3), 1, false);
    printing_->EndPrinting();
  };
  print({});
  ASSERT_EQ(Pages().size(), 1u);
  const RecordedPage plain = Pages()[0];
  EXPECT_EQ(Find(plain, "Usable off-cuts:"), nullptr);

  print(minimum);
  ASSERT_EQ(Pages().size(), 1u);
  const RecordedPage& page = Pages()[0];
  // The table lists the first size with the off-cuts of all three sheets.
  EXPECT_EQ(LineOf(page, "Usable off-cuts:"),
            (std::vector<std::string>{"Usable off-cuts:", offcuts[0].Size.Text(), "3"}));
  // Every off-cut is outlined, and its size written in it in the drawing's small font where it fits.
  EXPECT_EQ(page.rectangles, plain.rectangles + static_cast<int>(offcuts.size()));
  const auto written = std::count_if(page.texts.begin(), page.texts.end(), [&](const RecordedText& text) {
    return !text.bold && text.points == 8 && text.text == offcuts[0].Size.Text();
  });
  EXPECT_EQ(written, 1);
  ExpectInsideTheTextArea();
}

// Under a two-stage saw without trim cuts the first sheet (doors and a shelf) breaks the rules: the
// summary counts and names it on a line of its own above the moved tables, and its page names the
// stages above the drawing. Under default rules the pages read as they always did.
TEST_F(SchemePrintingTest, SheetsThatBreakTheSawRulesAreCountedAndFlagged) {
  const auto print = [this](const SawRules& rules) {
    PrintedDocument document = sample_.Document();
    document.Rules = rules;
    EXPECT_TRUE(printing_->BeginPrinting());
    printing_->PrintScheme(sample_.ThreeSheets(), document);
    printing_->EndPrinting();
    return Pages();
  };
  const std::vector<RecordedPage> plain = print({});
  const std::vector<RecordedPage> ruled = print({2, false, FirstCutSide::Any, 0});
  ASSERT_EQ(ruled.size(), plain.size());
  ASSERT_EQ(ruled.size(), 4u);
  const RecordedText* line = Find(ruled[0], "Sheets that break the saw rules: 1 (1)");
  ASSERT_NE(line, nullptr);
  EXPECT_TRUE(line->bold);
  EXPECT_GT(line->baseline, Find(ruled[0], "Width of cut: 4")->baseline);
  EXPECT_GT(Find(ruled[0], "Input formats")->baseline, line->baseline);
  EXPECT_GT(Find(ruled[0], "Input format")->baseline, Find(plain[0], "Input format")->baseline);

  // The first sheet's page heads its drawing with the stages, right of the table; the table reads
  // as it did.
  const auto stages_line = [](const RecordedPage& page) -> const RecordedText* {
    for (const RecordedText& text : page.texts) {
      if (text.text.rfind("Cut stages: ", 0) == 0) return &text;
    }
    return nullptr;
  };
  const RecordedText* stages = stages_line(ruled[1]);
  ASSERT_NE(stages, nullptr);
  EXPECT_NE(stages->text.find(" (the saw cuts 2)"), std::string::npos) << stages->text;
  EXPECT_TRUE(stages->bold);
  EXPECT_GT(stages->x, Find(ruled[1], "Off-cuts:")->x + 100);
  EXPECT_EQ(LineOf(ruled[1], "Off-cuts:"), LineOf(plain[1], "Off-cuts:"));
  // The sheets that keep the rules, and every page under default rules, read alike.
  EXPECT_EQ(TextsOf(ruled[2]), TextsOf(plain[2]));
  EXPECT_EQ(TextsOf(ruled[3]), TextsOf(plain[3]));
  for (const RecordedPage& page : plain) EXPECT_EQ(stages_line(page), nullptr);
  ExpectInsideTheTextArea();
}

TEST_F(SchemePrintingTest, SheetFromSheetModeShowsNoCountAndCountsOneSheet) {
  struct Case {
    const char* name;
    std::int32_t count;
    bool omit_count;
    std::vector<std::string> first_row, doors, shelves;
  } cases[] = {
      {"count shown",
       3,
       false,
       {"Input format:", "2500 X 1250", "3"},
       {"Output format:", "600 X 400", "6"},
       {"800 X 300", "3"}},
      // A sheet found in sheet mode says 0 sheets; it is printed as one.
      {"sheet mode",
       0,
       true,
       {"Input format:", "2500 X 1250"},
       {"Output format:", "600 X 400", "2"},
       {"800 X 300", "1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(printing_->BeginPrinting());
    printing_->PrintSheetPage(sample_.DoorsAndShelf(c.count), 1, c.omit_count);
    printing_->EndPrinting();
    ASSERT_EQ(Pages().size(), 1u);
    const RecordedPage& page = Pages()[0];
    EXPECT_EQ(LineOf(page, "Input format:"), c.first_row);
    EXPECT_EQ(LineOf(page, "Output format:"), c.doors);
    EXPECT_EQ(LineOf(page, "800 X 300"), c.shelves);
    // The table is in the bold header font, the piece sizes in the drawing in the table font.
    EXPECT_TRUE(Find(page, "Input format:")->bold);
    EXPECT_EQ(Find(page, "Input format:")->points, 11);
    const auto drawn = std::count_if(page.texts.begin(), page.texts.end(), [](const RecordedText& text) {
      return text.text == "600 X 400" && !text.bold && text.points == 10;
    });
    EXPECT_EQ(drawn, 2);
    // A single sheet page has no footer.
    EXPECT_EQ(Find(page, "Page  1"), nullptr);
  }
}

TEST_F(SchemePrintingTest, SheetOfManyPieceFormatsGoesOnOnTheNextPage) {
  // Forty narrow piece formats in a row on one sheet: far more rows than the page holds.
  std::vector<std::unique_ptr<TestSource>> pieces;
  ShortPaperDescription sheet;
  sheet.Format = ReferenceTo<FormatSource>(&sample_.stock_a);
  sheet.Count = 1;
  for (std::int32_t i = 0; i < 40; ++i) {
    pieces.push_back(std::make_unique<TestSource>(std::make_unique<OutFormat>(MakeOut(10, 100 + i, 1))));
    sheet.push_back(OneCutDescription(ReferenceTo<FormatSource>(pieces.back().get()), false, false));
  }
  sheet.push_back(OneCutDescription());  // the last piece has no side rest
  for (std::size_t i = 0; i < pieces.size(); ++i) sheet.push_back(OneCutDescription());

  ASSERT_TRUE(printing_->BeginPrinting());
  printing_->PrintSheetPage(sheet, 4, false);
  printing_->EndPrinting();
  ASSERT_GE(Pages().size(), 2u);
  ExpectInsideTheTextArea();
  // The first page: the first piece rows in one column, a line saying they go on, the off-cuts,
  // and the drawing beside them.
  const RecordedPage& first = Pages()[0];
  EXPECT_EQ(LineOf(first, "Output format:").size(), 3u);
  EXPECT_NE(Find(first, "(continued on the next page)"), nullptr);
  EXPECT_NE(Find(first, "Off-cuts:"), nullptr);
  EXPECT_EQ(first.rectangles, 1 + 40);
  // The next pages are headed with the sheet and hold the other formats, then the cut list; a
  // sheet printed alone on several pages numbers them.
  std::map<std::string, int> listed;
  for (std::size_t index = 0; index < Pages().size(); ++index) {
    SCOPED_TRACE(index);
    const RecordedPage& page = Pages()[index];
    if (index > 0) {
      EXPECT_EQ(page.texts.front().text, "Sheet 4 \u2014 2500 X 1250 (continued)");
      EXPECT_TRUE(page.texts.front().bold);
      EXPECT_EQ(page.rectangles, 0);
    }
    EXPECT_NE(Find(page, "Page  " + std::to_string(index + 1)), nullptr);
    for (const RecordedText& text : page.texts) listed[text.text] += text.bold ? 1 : 0;
  }
  for (std::int32_t i = 0; i < 40; ++i) EXPECT_EQ(listed["10 X " + std::to_string(100 + i)], 1) << i;
  EXPECT_EQ(CutRowNumbers(Pages()), AllNumbers(2 + 1 + 40));
}

TEST_F(SchemePrintingTest, LabelsOfNarrowPiecesRunAlongThem) {
  // Stock B with a door and, beside it in the full-height side rest, a strip too narrow for its
  // label across.
  TestSource strip(std::make_unique<OutFormat>(MakeOut(60, 900, 1)));
  ShortPaperDescription sheet = sample_.OneSquare();
  sheet.assign({{ReferenceTo<FormatSource>(&sample_.door), false, true},
                {ReferenceTo<FormatSource>(&strip), false, false},
                {},
                {},
                {}});
  ASSERT_TRUE(printing_->BeginPrinting());
  printing_->PrintSheetPage(sheet, 1, false);
  printing_->EndPrinting();
  const RecordedPage& page = Pages()[0];
  const auto label = [&](const std::string& size) {
    // The drawing's label, not the table's cell: written after the table, in the table font.
    const RecordedText* found = nullptr;
    for (const RecordedText& text : page.texts) {
      if (text.text == size && !text.bold) found = &text;
    }
    return found;
  };
  ASSERT_NE(label("600 X 400"), nullptr);
  ASSERT_NE(label("60 X 900"), nullptr);
  EXPECT_FALSE(label("600 X 400")->upwards);
  EXPECT_TRUE(label("60 X 900")->upwards);
}

TEST_F(SchemePrintingTest, PieceTextsThatDoNotFitTheirPieceAreLeftOutNotCutOff) {
  // On stock B a low shelf with a long label, and beside it a piece too small for any text:
  //   +--------------------------------+--+----
  //   | 300 X 80 Very long shelf label |##|      <- the label does not fit: the size alone
  //   +--------------------------------+--+
  OutFormat labelled = MakeOut(300, 80, 1);
  labelled.Label = "Very long shelf label";
  TestSource shelf(std::make_unique<OutFormat>(labelled));
  TestSource tiny(std::make_unique<OutFormat>(MakeOut(20, 20, 1)));
  ShortPaperDescription sheet = sample_.OneSquare();
  sheet.assign({{ReferenceTo<FormatSource>(&shelf), false, false},
                {ReferenceTo<FormatSource>(&tiny), false, false},
                {},
                {},
                {}});
  ASSERT_TRUE(printing_->BeginPrinting());
  printing_->PrintSheetPage(sheet, 1, false);
  printing_->EndPrinting();
  ASSERT_EQ(Pages().size(), 1u);
  // The drawing's texts are in the table font; the table writes the full texts in bold.
  std::vector<std::string> drawn;
  for (const RecordedText& text : Pages()[0].texts) {
    if (!text.bold && text.text.find(" X ") != std::string::npos) drawn.push_back(text.text);
  }
  EXPECT_EQ(drawn, std::vector<std::string>{"300 X 80"});
  EXPECT_EQ(Pages()[0].rectangles, 1 + 2);
  EXPECT_NE(Find(Pages()[0], "300 X 80 Very long shelf label"), nullptr);
}

TEST_F(SchemePrintingTest, TablesAreSpacedAndPaddedBySteps) {
  ASSERT_TRUE(printing_->BeginPrinting());
  const PageMetrics& metrics = printing_->Metrics();
  struct Case {
    const char* name;
    std::int32_t line_width;
    std::int32_t lines;        // segments drawn per table
    std::int32_t line_pixels;  // 1/24 inch at 600 dpi
  } cases[] = {
      {"no lines", 0, 0, 0},
      {"lines", 1, 4 * 4, 25},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StringTable table = StringTableOf({{"Input format", "1"}, {"", "2500 X 1250"}}, TextAlignment::Left);
    const int lines_before = Pages().back().line_segments;
    std::int32_t width = 0, height = 0;
    printing_->DrawTable(table, 100, 200, c.line_width, 1, 1, width, height);
    EXPECT_EQ(Pages().back().line_segments - lines_before, c.lines);

    // Margins and spacing of 1/24 inch at 600 dpi are 25 pixels.
    EXPECT_EQ(table.CellMargin, 25);
    const std::int32_t step = 25 + 2 * c.line_pixels;
    EXPECT_EQ(width, table.ColumnWidths[0] + table.ColumnWidths[1] + 2 * step);
    EXPECT_EQ(height, table.RowHeights[0] + table.RowHeights[1] + 2 * step);
    EXPECT_GT(table.ColumnWidths[0], 2 * 25);
    // The empty cell's row is still a line high.
    EXPECT_EQ(table.RowHeights[0], table.RowHeights[1]);

    // A left-aligned cell starts one margin (and half a line) inside its box, whose left edge is
    // half a line inside the table's corner.
    const RecordedText* first = nullptr;
    for (const RecordedText& text : Pages().back().texts) {
      if (text.text == "Input format") first = &text;
    }
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->x, metrics.LeftMargin + 100 + c.line_pixels / 2 + 25 + c.line_pixels / 2);
  }
}

TEST_F(SchemePrintingTest, SummaryShowsTheSchemeFiguresAndBothTables) {
  // Legal paper across (14 x 8.5 inches) holds both tables side by side.
  target_->values = {600, 600, 100, 100, 8400, 5100, 8200, 4900};
  ASSERT_TRUE(printing_->BeginPrinting());
  printing_->PrintSchemeSummary(sample_.ThreeSheets(), sample_.Document());
  printing_->EndPrinting();
  ASSERT_EQ(Pages().size(), 1u);
  const RecordedPage& page = Pages()[0];

  // Stock A: 5 sheets of 3125000, 3 x 720000 used; stock B: 1 sheet of 1674450, 202500 used.
  const long double fill_ratio = (3 * 720000.0L + 202500) / (5 * 3125000.0L + 1674450);
  for (const std::string& text :
       {std::string("Quantity of Sheets: 3; Boards to cut: 6"), "Off-cuts: " + OffcutsPercentText(fill_ratio) + "%",
        std::string("Width of cut: 4"), std::string("Input formats"), std::string("Output formats")}) {
    SCOPED_TRACE(text);
    const RecordedText* written = Find(page, text);
    ASSERT_NE(written, nullptr);
    EXPECT_TRUE(written->bold);
  }
  // The input table: header, one row per stock format, the area row.
  EXPECT_EQ(LineOf(page, "Used quantity")[0], "Input format");
  // Rows of both tables share their lines: stock A (5 sheets used, pieces on 1400 X 800 of them)
  // beside the doors.
  const std::vector<std::string> first_rows = LineOf(page, "2500 X 1250");
  ASSERT_EQ(first_rows.size(), 10u);
  EXPECT_EQ(std::vector<std::string>(first_rows.begin(), first_rows.begin() + 4),
            (std::vector<std::string>{"2500 X 1250", "6", "5", "1400 X 800"}));
  EXPECT_EQ(first_rows[5], "600 X 400");
  // The unused piece format shows no figures.
  EXPECT_EQ(LineOf(page, "100 X 100"), (std::vector<std::string>{"100 X 100", "yes", "1"}));
  EXPECT_FALSE(Find(page, "Cut quantity")->bold);
  EXPECT_EQ(Find(page, "Cut quantity")->points, 10);
  // The tables lie below the four header lines, the output table right of the input table.
  EXPECT_GT(Find(page, "Input format")->baseline, Find(page, "Input formats")->baseline);
  EXPECT_GT(Find(page, "Output format")->x, Find(page, "Off-cuts")->x);
  EXPECT_GE(Find(page, "Output formats")->x, Find(page, "Output format")->x - 25);
}

// The document's lower bound stands on a line of its own under the width of cut, the tables a
// line lower; without one the page is as it was.
TEST_F(SchemePrintingTest, SummaryShowsTheLowerBoundBesideTheScheme) {
  target_->values = {600, 600, 100, 100, 8400, 5100, 8200, 4900};
  LowerBound bound;
  bound.Source = LowerBound::Kind::Relaxation;
  bound.StockArea = 15000000;
  PrintedDocument document = sample_.Document();
  document.Bound = bound;
  ASSERT_TRUE(printing_->BeginPrinting());
  printing_->PrintSchemeSummary(sample_.ThreeSheets(), sample_.Document());
  printing_->NewPage();
  printing_->PrintSchemeSummary(sample_.ThreeSheets(), document);
  printing_->EndPrinting();
  ASSERT_EQ(Pages().size(), 2u);
  const RecordedPage& plain = Pages()[0];
  const RecordedPage& bounded = Pages()[1];

  // The sample cuts fewer doors than asked: no comparison with the plan.
  const RecordedText* line = Find(bounded, "Best possible: stock area 15000000");
  ASSERT_NE(line, nullptr);
  EXPECT_TRUE(line->bold);
  EXPECT_GT(line->baseline, Find(bounded, "Width of cut: 4")->baseline);
  EXPECT_LT(line->baseline, Find(bounded, "Input formats")->baseline);
  // A line of the header font: the width of cut is two below the first line.
  const std::int32_t step =
      (Find(plain, "Width of cut: 4")->baseline - Find(plain, "Quantity of Sheets: 3; Boards to cut: 6")->baseline) / 2;
  EXPECT_EQ(Find(bounded, "Input formats")->baseline, Find(plain, "Input formats")->baseline + step);
  EXPECT_EQ(Find(bounded, "Input format")->baseline, Find(plain, "Input format")->baseline + step);
  EXPECT_EQ(TextsOf(plain).size() + 1, TextsOf(bounded).size());
}

TEST_F(SchemePrintingTest, SummaryTooWideForThePageStacksTheTables) {
  // Letter paper across leaves 9 1/3 inches of text area, too little for both tables in a row.
  ASSERT_TRUE(printing_->BeginPrinting());
  printing_->PrintSchemeSummary(sample_.ThreeSheets(), sample_.Document());
  printing_->EndPrinting();
  ASSERT_EQ(Pages().size(), 1u);
  const RecordedPage& page = Pages()[0];
  const PageMetrics& metrics = printing_->Metrics();
  // The output table starts at the left edge below the input table's area row.
  const RecordedText* input_area = Find(page, "Area");
  ASSERT_NE(input_area, nullptr);
  EXPECT_GT(Find(page, "Output formats")->baseline, input_area->baseline);
  EXPECT_GT(Find(page, "Output format")->baseline, Find(page, "Output formats")->baseline);
  EXPECT_LT(Find(page, "Output format")->x, Find(page, "Quantity")->x);
  EXPECT_NE(Find(page, "100 X 100"), nullptr);
  for (const RecordedText& text : page.texts) {
    EXPECT_LT(text.x, metrics.LeftMargin + metrics.PrintableWidth) << text.text;
    EXPECT_LE(text.baseline, metrics.TopMargin + metrics.PrintableHeight) << text.text;
  }
}

TEST_F(SchemePrintingTest, LongFormatListsGoOnOnTheNextPages) {
  // Fifty more piece formats than the sample: far more rows than one page holds.
  std::vector<std::unique_ptr<TestSource>> sources;
  std::vector<std::unique_ptr<GeneralFormat>> formats;
  FormatVector outputs = sample_.outputs;
  std::vector<std::string> sizes;
  for (std::int32_t i = 0; i < 50; ++i) {
    sources.push_back(std::make_unique<TestSource>(std::make_unique<OutFormat>(MakeOut(1000 + i, 10, 1))));
    formats.push_back(sources.back()->CreateFormat(true));
    outputs.push_back(formats.back().get());
    sizes.push_back(formats.back()->Rect.Text());
  }
  const PrintedDocument document{sample_.inputs, outputs, PrintSample::kCutWidth, {}, {}, {}};

  ASSERT_TRUE(printing_->BeginPrinting());
  printing_->PrintScheme(sample_.ThreeSheets(), document);
  printing_->EndPrinting();
  const PageMetrics& metrics = printing_->Metrics();

  // The summary takes the pages before the three sheet pages, which keep their true numbers.
  const std::size_t summary_pages = Pages().size() - 3;
  ASSERT_GT(summary_pages, 1u);
  for (std::size_t index = 0; index < Pages().size(); ++index) {
    SCOPED_TRACE(index);
    const RecordedPage& page = Pages()[index];
    const bool has_footer = Find(page, "Page  " + std::to_string(index + 1)) != nullptr;
    EXPECT_EQ(has_footer, index >= summary_pages);
    if (index >= summary_pages) continue;
    for (const RecordedText& text : page.texts) {
      EXPECT_LE(text.baseline, metrics.TopMargin + metrics.PrintableHeight) << text.text;
    }
    // Every page of the output table starts with its header row.
    if (index > 0) {
      EXPECT_EQ(page.texts.front().text, "Output format");
    }
  }
  // Every format is listed once.
  for (const std::string& size : sizes) {
    int listed = 0;
    for (std::size_t index = 0; index < summary_pages; ++index) {
      for (const RecordedText& text : Pages()[index].texts) listed += text.text == size ? 1 : 0;
    }
    EXPECT_EQ(listed, 1) << size;
  }
}

}  // namespace

namespace {

// A labelled door alone on stock B (1830 x 915, no trim), horizontal cut first:
//   +-----------+------------------+
//   | 600 X 400 |                  |   cut 1: horizontal at 400, the whole width 1830
//   |   Door    |2                 |   cut 2: vertical at 600, the door's height 400
//   +-----1-----+------------------+
//   |                              |
//   +------------------------------+
TEST_F(SchemePrintingTest, SheetPageShowsLabelsAndTheCutList) {
  OutFormat labelled = MakeOut(600, 400, 1);
  labelled.Label = "Door";
  TestSource door(std::make_unique<OutFormat>(labelled));
  ShortPaperDescription sheet;
  sheet.Format = ReferenceTo<FormatSource>(&sample_.stock_b);
  sheet.Count = 2;
  sheet.push_back(OneCutDescription(ReferenceTo<FormatSource>(&door), false, false));
  sheet.resize(3);

  ASSERT_TRUE(printing_->BeginPrinting());
  printing_->PrintSheetPage(sheet, 1, false);
  printing_->EndPrinting();
  ASSERT_EQ(Pages().size(), 1u);
  const RecordedPage& page = Pages()[0];
  // The label after the size, in the table and on the drawing.
  EXPECT_EQ(LineOf(page, "Output format:"),
            (std::vector<std::string>{"Output format:", "600 X 400 Door", "2"}));
  EXPECT_EQ(std::count_if(page.texts.begin(), page.texts.end(),
                          [](const RecordedText& text) { return text.text == "600 X 400 Door"; }),
            2);
  // The totals of one sheet and one row per cut, in the order they are made.
  EXPECT_NE(Find(page, "Cuts: 2, cut length: 2230"), nullptr);
  EXPECT_EQ(LineOf(page, "No."), (std::vector<std::string>{"No.", "Direction", "Position", "Length"}));
  EXPECT_EQ(LineOf(page, "horizontal"), (std::vector<std::string>{"1", "horizontal", "400", "1830"}));
  EXPECT_EQ(LineOf(page, "vertical"), (std::vector<std::string>{"2", "vertical", "600", "400"}));
  // The cut list stands below the sheet table, and the numbers also stand on the drawing, right
  // of the tables.
  EXPECT_GT(Find(page, "No.")->baseline, Find(page, "Off-cuts:")->baseline);
  std::int32_t drawing_left = 0;
  for (const RecordedText& text : page.texts) {
    if (text.text == "600 X 400 Door")
      drawing_left = std::max(drawing_left, static_cast<std::int32_t>(text.x));
  }
  for (const char* number : {"1", "2"}) {
    SCOPED_TRACE(number);
    EXPECT_EQ(
        std::count_if(page.texts.begin(), page.texts.end(),
                      [&](const RecordedText& text) { return text.text == number && text.x > drawing_left; }),
        1);
  }
}

}  // namespace

namespace {

// The cut numbers written on a page's drawing: bold texts in the numbers' font.
std::vector<const RecordedText*> DrawnNumbers(const RecordedPage& page) {
  std::vector<const RecordedText*> numbers;
  for (const RecordedText& text : page.texts) {
    if (text.bold && text.points == 8) numbers.push_back(&text);
  }
  return numbers;
}

// A scheme of a sheet with 10 cuts, one with 69 and the small one again: the long list goes on
// on pages of its own, the drawing keeps the place and size it has beside a short list, and every
// page of a sheet is numbered.
TEST_F(SchemePrintingTest, LongCutListsGoOnOnNumberedPagesAndTheDrawingKeepsItsPlace) {
  const CrowdedSheets crowded;
  const ShortSchemeDescription scheme = crowded.Scheme({7, 60, 7});
  ASSERT_TRUE(printing_->BeginPrinting());
  printing_->PrintScheme(scheme, crowded.Document());
  printing_->EndPrinting();
  ASSERT_GE(Pages().size(), 5u);
  ExpectInsideTheTextArea();
  const std::size_t last = Pages().size() - 1;

  // Pages 3 to the one before the last belong to the second sheet.
  std::vector<RecordedPage> second_sheet(Pages().begin() + 2, Pages().end() - 1);
  EXPECT_EQ(CutRowNumbers({Pages()[1]}), AllNumbers(10));
  EXPECT_EQ(CutRowNumbers(second_sheet), AllNumbers(69));
  EXPECT_EQ(CutRowNumbers({Pages()[last]}), AllNumbers(10));
  EXPECT_NE(Find(Pages()[2], "Cuts: 69, cut length: 36390"), nullptr);
  EXPECT_NE(Find(Pages()[2], "(continued on the next page)"), nullptr);
  for (std::size_t index = 1; index < Pages().size(); ++index) {
    SCOPED_TRACE(index);
    EXPECT_NE(Find(Pages()[index], "Page  " + std::to_string(index + 1)), nullptr);
    const bool continued = index > 2 && index < last;
    EXPECT_EQ(Pages()[index].texts.front().text == "Sheet 2 \u2014 2800 X 2070 (continued)", continued);
    // Continuation pages hold lists only; every sheet's first page its drawing, piece by piece.
    const std::int32_t pieces = index == 2 ? 60 : 7;
    EXPECT_EQ(Pages()[index].rectangles, continued ? 0 : 1 + pieces);
    // The cuts are drawn as lines of their own; the lists have none.
    EXPECT_EQ(Pages()[index].line_segments, continued ? 0 : CrowdedSheets::CutsOf(pieces));
  }
  // The drawing's outline, the first rectangle of a sheet page, stands alike on every first page.
  ASSERT_FALSE(Pages()[1].boxes.empty());
  const QRect outline = Pages()[1].boxes.front();
  EXPECT_GT(outline.width(), printing_->Metrics().PrintableWidth / 2);
  EXPECT_EQ(Pages()[2].boxes.front(), outline);
  EXPECT_EQ(Pages()[last].boxes.front(), outline);

  // Every cut's number stands on the crowded drawing, inside it, and none over another.
  const std::vector<const RecordedText*> numbers = DrawnNumbers(Pages()[2]);
  EXPECT_EQ(numbers.size(), 69u);
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    const QRect box = BoxOf(*numbers[i]);
    EXPECT_TRUE(outline.adjusted(-1, -1, 1, 1).contains(box)) << numbers[i]->text;
    for (std::size_t j = i + 1; j < numbers.size(); ++j) {
      EXPECT_FALSE(box.intersects(BoxOf(*numbers[j]))) << numbers[i]->text << " and " << numbers[j]->text;
    }
  }
}

// Wider texts in the other languages move the drawing but keep everything on the paper.
TEST_F(SchemePrintingTest, EveryLanguageKeepsTheLongListAndTheDrawingOnThePaper) {
  const CrowdedSheets crowded;
  for (const char* language : {"English", "Ukrainian", "Russian"}) {
    SCOPED_TRACE(language);
    const ScopedLanguage in_language(language);
    ASSERT_TRUE(printing_->BeginPrinting());
    printing_->PrintSheetPage(crowded.Sheet(60), 2, false);
    printing_->EndPrinting();
    ASSERT_GE(Pages().size(), 2u);
    ExpectInsideTheTextArea();
    EXPECT_EQ(Pages()[0].rectangles, 1 + 60);
    EXPECT_GT(Pages()[0].boxes.front().width(), printing_->Metrics().PrintableWidth * 2 / 5);
    // Qt hands the heading over in runs of one script each.
    std::string heading;
    for (const std::string& run : LineOf(Pages()[1], Pages()[1].texts.front().text)) heading += run;
    EXPECT_EQ(heading, Translate("Sheet") + " 2 \u2014 2800 X 2070 (" + Translate("continued") + ")");
    std::vector<std::int32_t> numbers;
    for (const RecordedPage& page : Pages()) {
      for (std::size_t index = 0; index + 1 < page.texts.size(); ++index) {
        const std::string& next = page.texts[index + 1].text;
        if (next.rfind(Translate("vertical"), 0) == 0 || next.rfind(Translate("horizontal"), 0) == 0) {
          numbers.push_back(std::stoi(page.texts[index].text));
        }
      }
    }
    EXPECT_EQ(numbers, AllNumbers(69));
  }
}

// A strip of 5000 pieces, each in the side rest of the one before: a tree far deeper than the
// windows edit piece by piece. It prints, drawn piece by piece; numbers that found no room on
// the drawing are named under it, and the list carries every cut.
TEST_F(SchemePrintingTest, DeepTreesAreDrawnAndListedWhole) {
  const ScopedCutWidth no_kerf(0);
  TestSource stock(std::make_unique<InFormat>(MakeIn(5000, 1000, 1)));
  TestSource strip(std::make_unique<OutFormat>(MakeOut(1, 1000, 5000)));
  ASSERT_TRUE(printing_->BeginPrinting());
  printing_->PrintSheetPage(GridSheet(stock, strip, 5000, 5000), 1, false);
  printing_->EndPrinting();
  ExpectInsideTheTextArea();
  const RecordedPage& first = Pages()[0];
  EXPECT_EQ(first.rectangles, 1 + 5000);
  EXPECT_EQ(CutRowNumbers(Pages()), AllNumbers(4999));
  const std::vector<const RecordedText*> numbers = DrawnNumbers(first);
  EXPECT_GT(numbers.size(), 10u);
  EXPECT_LT(numbers.size(), 4999u);
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    for (std::size_t j = i + 1; j < numbers.size(); ++j) {
      EXPECT_FALSE(BoxOf(*numbers[i]).intersects(BoxOf(*numbers[j])));
    }
  }
  const auto note = std::find_if(first.texts.begin(), first.texts.end(), [](const RecordedText& text) {
    return text.text.rfind("Cuts whose numbers are not on the drawing: ", 0) == 0;
  });
  ASSERT_NE(note, first.texts.end());
  EXPECT_EQ(note->text, "Cuts whose numbers are not on the drawing: " +
                            std::to_string(4999 - numbers.size()) + " (see the list)");
}

}  // namespace
