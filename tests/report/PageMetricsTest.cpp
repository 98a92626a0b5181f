// The text area of a printed page from the values a printer reports: 25/24 inch from the left
// paper edge and 15/24 from the top, 15/24 from the right and 25/24 from the bottom.
#include <gtest/gtest.h>

#include "report/PageMetrics.h"

namespace {

TEST(PageMetricsTest, MarginsCountFromThePaperEdgeLessTheUnprintableBorder) {
  struct Case {
    const char* name;
    DeviceValues device;
    PageMetrics expected;
  } cases[] = {
      // 11 x 8.5 inch landscape at 600 dpi, 100 pixels unprintable on every side: left 625 - 100,
      // top 375 - 100, right 375 - 100, bottom 625 - 100.
      {"600 dpi, offsets 100",
       {600, 600, 100, 100, 6600, 5100, 6400, 4900},
       {600, 600, 6400 - 525 - 275, 4900 - 275 - 525, 525, 275}},
      // No unprintable border (a PDF): the margins are the whole distances.
      {"no border",
       {600, 600, 0, 0, 6600, 5100, 6600, 5100},
       {600, 600, 6600 - 625 - 375, 5100 - 375 - 625, 625, 375}},
      // Each direction takes its own resolution: 300 across, 600 down.
      {"300 x 600 dpi",
       {300, 600, 0, 0, 3300, 5100, 3300, 5100},
       {300, 600, 3300 - 312 - 187, 5100 - 375 - 625, 312, 375}},
      // Unequal borders: 50 left and 150 right, 20 top and 80 bottom.
      {"unequal borders",
       {240, 240, 50, 20, 2640, 2040, 2440, 1940},
       {240, 240, 2440 - 200 - 0, 1940 - 130 - 170, 200, 130}},
      // 97 x 25 / 24 = 101.04 and 97 x 15 / 24 = 60.625: truncated toward zero.
      {"fractions", {97, 97, 0, 0, 1000, 800, 1000, 800}, {97, 97, 1000 - 101 - 60, 800 - 60 - 101, 101, 60}},
      // A border wider than the margin: 101.04 - 102 = -0.96 truncates toward zero to 0, not -1.
      {"border past the margin",
       {97, 97, 102, 61, 1000, 800, 898, 739},
       {97, 97, 898 - 0 - 60, 739 - 0 - 101, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const PageMetrics page = ComputePageMetrics(c.device);
    EXPECT_EQ(page.HorizontalResolution, c.expected.HorizontalResolution);
    EXPECT_EQ(page.VerticalResolution, c.expected.VerticalResolution);
    EXPECT_EQ(page.LeftMargin, c.expected.LeftMargin);
    EXPECT_EQ(page.TopMargin, c.expected.TopMargin);
    EXPECT_EQ(page.PrintableWidth, c.expected.PrintableWidth);
    EXPECT_EQ(page.PrintableHeight, c.expected.PrintableHeight);
  }
}

}  // namespace
