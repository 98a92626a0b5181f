// A print target for tests: a made-up printer whose values the test chooses, and a paint device
// that records, page by page, every text written (with the font's size) and every line drawn, in
// device pixels.
#pragma once

#include <QPaintDevice>
#include <QPaintEngine>
#include <QRect>
#include <QTextItem>
#include <climits>
#include <string>
#include <vector>

#include "report/printing/PrintTarget.h"

struct RecordedText {
  std::string text;
  // The left end of the baseline.
  int x = 0, baseline = 0;
  // The text's font.
  qreal points = 0;
  bool bold = false;
  // Written turned by a quarter, running upwards.
  bool upwards = false;
};

struct RecordedPage {
  std::vector<RecordedText> texts;
  // Line segments and polyline segments drawn with a visible pen; rectangles count as 4.
  int line_segments = 0;
  int rectangles = 0;
  // The rectangles drawn with a visible pen, in device pixels, in the order drawn.
  std::vector<QRect> boxes;
};

class RecordingEngine : public QPaintEngine {
 public:
  RecordingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}

  std::vector<RecordedPage> pages;
  int devices_opened = 0;
  int devices_closed = 0;
  // Also counts the closings here when set, for a test that outlives the device.
  int* closings_outside = nullptr;

  bool begin(QPaintDevice*) override {
    ++devices_opened;
    pages.assign(1, RecordedPage());
    return true;
  }
  bool end() override {
    ++devices_closed;
    if (closings_outside != nullptr) ++*closings_outside;
    return true;
  }
  void NewPage() { pages.emplace_back(); }

  void updateState(const QPaintEngineState& state) override {
    if (state.state() & QPaintEngine::DirtyPen) pen_visible_ = state.pen().style() != Qt::NoPen;
    if (state.state() & QPaintEngine::DirtyTransform) upwards_ = state.transform().m12() < 0;
  }
  void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
  void drawTextItem(const QPointF& point, const QTextItem& item) override {
    const QFont font = item.font();
    pages.back().texts.push_back({item.text().toStdString(), qRound(point.x()), qRound(point.y()),
                                  font.pointSizeF(), font.bold(), upwards_});
  }
  void drawLines(const QLine*, int count) override { Lines(count); }
  void drawLines(const QLineF*, int count) override { Lines(count); }
  void drawRects(const QRect* rects, int count) override {
    Rects(count);
    if (pen_visible_) pages.back().boxes.insert(pages.back().boxes.end(), rects, rects + count);
  }
  void drawRects(const QRectF* rects, int count) override {
    Rects(count);
    for (int i = 0; pen_visible_ && i < count; ++i) pages.back().boxes.push_back(rects[i].toRect());
  }
  void drawPolygon(const QPoint*, int count, PolygonDrawMode) override { Lines(count - 1); }
  void drawPolygon(const QPointF*, int count, PolygonDrawMode) override { Lines(count - 1); }
  Type type() const override { return QPaintEngine::User; }

 private:
  void Lines(int count) {
    if (pen_visible_) pages.back().line_segments += count;
  }
  void Rects(int count) {
    if (pen_visible_) pages.back().rectangles += count;
  }
  bool pen_visible_ = true;
  bool upwards_ = false;
};

// A landscape page of 11 x 8.5 inches at 600 dots per inch with an unprintable border of 100
// pixels on every side, unless a test sets other values.
class RecordingPrintTarget : public PrintTarget, public QPaintDevice {
 public:
  DeviceValues values{600, 600, 100, 100, 6600, 5100, 6400, 4900};
  bool landscape = false;
  mutable RecordingEngine engine;

  QPaintDevice& Device() override { return *this; }
  DeviceValues Values() const override { return values; }
  bool NewPage() override {
    engine.NewPage();
    return true;
  }
  void SetLandscape() override { landscape = true; }

  QPaintEngine* paintEngine() const override { return &engine; }

 protected:
  int metric(PaintDeviceMetric metric) const override {
    switch (metric) {
      case PdmWidth:
        return values.PrintableWidth;
      case PdmHeight:
        return values.PrintableHeight;
      case PdmWidthMM:
        return values.PrintableWidth * 254 / (10 * values.HorizontalResolution);
      case PdmHeightMM:
        return values.PrintableHeight * 254 / (10 * values.VerticalResolution);
      case PdmDpiX:
      case PdmPhysicalDpiX:
        return values.HorizontalResolution;
      case PdmDpiY:
      case PdmPhysicalDpiY:
        return values.VerticalResolution;
      case PdmNumColors:
        return INT_MAX;
      case PdmDepth:
        return 32;
      case PdmDevicePixelRatio:
        return 1;
      case PdmDevicePixelRatioScaled:
        return static_cast<int>(QPaintDevice::devicePixelRatioFScale());
      default:
        break;
    }
    return 0;
  }
};
