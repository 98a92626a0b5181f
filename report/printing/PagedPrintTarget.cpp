#include "report/printing/PagedPrintTarget.h"

#include <QPageLayout>
#include <cassert>
#include <cmath>

namespace {

// A length in inches as whole pixels at resolution.
std::int32_t Pixels(qreal inches, std::int32_t resolution) {
  return static_cast<std::int32_t>(std::lround(inches * resolution));
}

}  // namespace

PagedPrintTarget::PagedPrintTarget(std::unique_ptr<QPagedPaintDevice> device) : device_(std::move(device)) {
  assert(device_ != nullptr);
}

DeviceValues PagedPrintTarget::Values() const {
  const QPageLayout layout = device_->pageLayout();
  // The layout's rectangles are in inches, so each direction takes its own resolution.
  const QRectF paper = layout.fullRect(QPageLayout::Inch);
  const QRectF printable = layout.paintRect(QPageLayout::Inch);
  DeviceValues values;
  values.HorizontalResolution = device_->logicalDpiX();
  values.VerticalResolution = device_->logicalDpiY();
  values.OffsetX = Pixels(printable.left(), values.HorizontalResolution);
  values.OffsetY = Pixels(printable.top(), values.VerticalResolution);
  values.PaperWidth = Pixels(paper.width(), values.HorizontalResolution);
  values.PaperHeight = Pixels(paper.height(), values.VerticalResolution);
  // What the painter can reach: the device's own size, whose origin is the printable origin.
  values.PrintableWidth = device_->width();
  values.PrintableHeight = device_->height();
  return values;
}

void PagedPrintTarget::SetLandscape() {
  device_->setPageOrientation(QPageLayout::Landscape);
}
