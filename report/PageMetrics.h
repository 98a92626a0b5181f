// PageMetrics: where the text area of a printed page lies, worked out from the values a printer
// reports about itself. Pages are laid out in steps of 1/24 inch: the text area starts 25 steps
// from the left paper edge and 15 from the top, and ends 15 steps from the right edge and 25 from
// the bottom, wherever the printer's unprintable border lies.
#pragma once

#include <cstdint>

// One printer's own values, all in its pixels.
struct DeviceValues {
  std::int32_t HorizontalResolution = 0;  // dots per inch across the page
  std::int32_t VerticalResolution = 0;    // dots per inch down the page
  std::int32_t OffsetX = 0;               // from the left paper edge to the printable area
  std::int32_t OffsetY = 0;               // from the top paper edge to the printable area
  std::int32_t PaperWidth = 0;            // the whole sheet of paper
  std::int32_t PaperHeight = 0;
  std::int32_t PrintableWidth = 0;  // the area the printer can reach
  std::int32_t PrintableHeight = 0;
};

// The text area of a page. Margins count from the printable origin of the device (where the
// printer's canvas has (0, 0)) to the inner edge of the margin.
struct PageMetrics {
  std::int32_t HorizontalResolution = 0;
  std::int32_t VerticalResolution = 0;
  std::int32_t PrintableWidth = 0;
  std::int32_t PrintableHeight = 0;
  std::int32_t LeftMargin = 0;
  std::int32_t TopMargin = 0;
};

// Steps of 1/24 inch per inch.
inline constexpr long double kLengthStepsPerInch = 24;

// The text area of a page of device: left margin trunc(dx x 25/24 - ox), top margin
// trunc(dy x 15/24 - oy), right margin trunc(dx x 15/24 - (PW - HR - ox)), bottom margin
// trunc(dy x 25/24 - (PH - VR - oy)); the printable sizes are the device's less both margins.
// Divisions in long double, results truncated toward zero. A 600-dpi printer with offsets of 100
// gets margins 525 (left) and 275 (top).
PageMetrics ComputePageMetrics(const DeviceValues& device);
