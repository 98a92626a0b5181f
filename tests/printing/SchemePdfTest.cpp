// Printing into PDF: the values a Qt paged device reports as a printer, whole schemes as PDF
// documents with one page per printed page, and crowded sheets as poppler reads and renders them.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/CutWidth.h"
#include "printing/CrowdedSheets.h"
#include "printing/PdfPages.h"
#include "report/PrintSample.h"
#include "report/printing/PagedPrintTarget.h"
#include "report/printing/SchemePdf.h"

namespace {

TEST(PagedPrintTargetTest, PageLayoutGivesThePrintersValues) {
  QBuffer buffer;
  auto writer = std::make_unique<QPdfWriter>(&buffer);
  writer->setResolution(600);
  // Unprintable strips of 1/4 inch left and right, 1/2 inch top and bottom, as a printer has.
  writer->setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                                    QMarginsF(0.25, 0.5, 0.25, 0.5), QPageLayout::Inch));
  PagedPrintTarget target(std::move(writer));
  target.SetLandscape();

  const DeviceValues values = target.Values();
  EXPECT_EQ(values.HorizontalResolution, 600);
  EXPECT_EQ(values.VerticalResolution, 600);
  // Letter across: 11 x 8.5 inches. The margins turn with the paper.
  EXPECT_EQ(values.PaperWidth, 6600);
  EXPECT_EQ(values.PaperHeight, 5100);
  EXPECT_EQ(values.PaperWidth - values.PrintableWidth, 2 * values.OffsetX);
  EXPECT_EQ(values.PaperHeight - values.PrintableHeight, 2 * values.OffsetY);
  EXPECT_EQ(values.OffsetX + values.OffsetY, 150 + 300);
}

TEST(SchemePdfTest, OnePdfPagePerPrintedPage) {
  const ScopedCutWidth cut_width(PrintSample::kCutWidth);
  PrintSample sample;
  struct Case {
    const char* name;
    ShortSchemeDescription scheme;
    int pages;
  } cases[] = {
      {"three sheet entries", sample.ThreeSheets(), 4},
      {"empty main scheme", {}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const PdfDocument pdf = PrintSchemeToPdf(c.scheme, sample.Document());
    EXPECT_EQ(pdf.PageCount, c.pages);
    ASSERT_GT(pdf.Bytes.size(), 5u);
    EXPECT_EQ(std::string(pdf.Bytes.begin(), pdf.Bytes.begin() + 5), "%PDF-");
    EXPECT_EQ(PdfPageObjects(pdf.Bytes), c.pages);
  }
}

// Writes pdf into folder as name and answers its path.
std::string WritePdf(const QTemporaryDir& folder, const std::string& name, const PdfDocument& pdf) {
  const QString path = folder.filePath(QString::fromStdString(name));
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(reinterpret_cast<const char*>(pdf.Bytes.data()), static_cast<qint64>(pdf.Bytes.size()));
  return path.toStdString();
}

TEST(SchemePdfTest, EverySheetListsEveryCutInItsPages) {
  const CrowdedSheets crowded;
  const ShortSchemeDescription scheme = crowded.Scheme({60, 24, 7});
  QTemporaryDir folder;
  const std::string path = WritePdf(folder, "crowded.pdf", PrintSchemeToPdf(scheme, crowded.Document()));
  const std::optional<std::vector<std::string>> pages = PdfPageTexts(path);
  if (!pages) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
  const std::vector<PrintedCutList> lists = PrintedCutLists(*pages);
  ASSERT_EQ(lists.size(), 3u);
  for (std::size_t sheet = 0; sheet < lists.size(); ++sheet) {
    SCOPED_TRACE(sheet + 1);
    EXPECT_EQ(lists[sheet].Cuts, CrowdedSheets::CutsOf(sheet == 0 ? 60 : sheet == 1 ? 24 : 7));
    std::map<std::int64_t, int> every_cut_once;
    for (std::int64_t number = 1; number <= lists[sheet].Cuts; ++number) every_cut_once[number] = 1;
    EXPECT_EQ(lists[sheet].RowNumbers, every_cut_once);
  }
}

// The width and height of a sheet's drawing on a page rendered by poppler: the longest runs of
// dark pixels across and down, which only the sheet's outline has (the tables have no lines);
// nullopt when pdftoppm is not installed.
std::optional<QSize> RenderedDrawingSize(const QTemporaryDir& folder, const std::string& pdf, int page) {
  const std::string png = folder.filePath("page").toStdString();
  const std::string command = "pdftoppm -r 100 -png -singlefile -f " + std::to_string(page) + " -l " +
                              std::to_string(page) + " '" + pdf + "' '" + png + "' 2>/dev/null";
  if (std::system(command.c_str()) != 0) return std::nullopt;
  const QImage image =
      QImage(QString::fromStdString(png + ".png")).convertToFormat(QImage::Format_Grayscale8);
  if (image.isNull()) return std::nullopt;
  const auto dark = [&](int x, int y) { return image.constScanLine(y)[x] < 160; };
  int longest_across = 0, longest_down = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0, run = 0; x < image.width(); ++x) {
      run = dark(x, y) ? run + 1 : 0;
      longest_across = std::max(longest_across, run);
    }
  }
  for (int x = 0; x < image.width(); ++x) {
    for (int y = 0, run = 0; y < image.height(); ++y) {
      run = dark(x, y) ? run + 1 : 0;
      longest_down = std::max(longest_down, run);
    }
  }
  return QSize(longest_across, longest_down);
}

TEST(SchemePdfTest, ASheetOf29CutsIsDrawnAsLargeAsOneOf10) {
  const CrowdedSheets crowded;
  QTemporaryDir folder;
  const std::string path =
      WritePdf(folder, "sizes.pdf", PrintSchemeToPdf(crowded.Scheme({7, 24}), crowded.Document()));
  // Page 2 is the sheet of 10 cuts, page 3 the first page of the sheet of 29.
  const std::optional<QSize> ten = RenderedDrawingSize(folder, path, 2);
  if (!ten) GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed";
  const std::optional<QSize> twenty_nine = RenderedDrawingSize(folder, path, 3);
  ASSERT_TRUE(twenty_nine.has_value());
  // A4 across at 100 dpi is 1169 pixels wide, its text area 1002: the drawing takes over half.
  EXPECT_GT(ten->width(), 500);
  EXPECT_NEAR(twenty_nine->width(), ten->width(), ten->width() / 50);
  EXPECT_NEAR(twenty_nine->height(), ten->height(), ten->height() / 50);
  // The sheet's proportions, 2800 x 2070.
  EXPECT_NEAR(ten->height() * 2800.0 / 2070, ten->width(), ten->width() / 50);
}

}  // namespace
