// Printing into PDF: the values a Qt paged device reports as a printer, and whole schemes as PDF
// documents with one page per printed page.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <memory>
#include <string>

#include "engine/CutWidth.h"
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

}  // namespace
