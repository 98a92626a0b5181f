// PagedPrintTarget: a print target on one of Qt's paged devices: a QPrinter (the system printer,
// or a PDF file chosen in the print dialog) or a QPdfWriter. The device values come from the
// device's page layout: its margins are the unprintable border of the paper.
#pragma once

#include <QPagedPaintDevice>
#include <memory>

#include "report/printing/PrintTarget.h"

class PagedPrintTarget : public PrintTarget {
 public:
  // REQUIRES: device is not null.
  explicit PagedPrintTarget(std::unique_ptr<QPagedPaintDevice> device);

  QPaintDevice& Device() override { return *device_; }
  DeviceValues Values() const override;
  bool NewPage() override { return device_->newPage(); }
  void SetLandscape() override;

  // The device itself, for the print dialog (a QPrinter) or for its settings.
  QPagedPaintDevice& PagedDevice() { return *device_; }

 private:
  std::unique_ptr<QPagedPaintDevice> device_;
};
