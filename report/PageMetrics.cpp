#include "report/PageMetrics.h"

namespace {

// trunc(resolution x steps / 24 - less); the cast truncates toward zero.
std::int32_t MarginPixels(std::int32_t resolution, long double steps, std::int32_t less) {
  return static_cast<std::int32_t>(resolution * steps / kLengthStepsPerInch - less);
}

}  // namespace

PageMetrics ComputePageMetrics(const DeviceValues& device) {
  PageMetrics page;
  page.HorizontalResolution = device.HorizontalResolution;
  page.VerticalResolution = device.VerticalResolution;
  page.LeftMargin = MarginPixels(device.HorizontalResolution, 25, device.OffsetX);
  page.TopMargin = MarginPixels(device.VerticalResolution, 15, device.OffsetY);
  // The unprintable strips on the right and at the bottom are what the paper has beyond the
  // printable area and its offset.
  const std::int32_t right_margin = MarginPixels(device.HorizontalResolution, 15,
                                                 device.PaperWidth - device.PrintableWidth - device.OffsetX);
  const std::int32_t bottom_margin = MarginPixels(
      device.VerticalResolution, 25, device.PaperHeight - device.PrintableHeight - device.OffsetY);
  page.PrintableWidth = device.PrintableWidth - page.LeftMargin - right_margin;
  page.PrintableHeight = device.PrintableHeight - page.TopMargin - bottom_margin;
  return page;
}
