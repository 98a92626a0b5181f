#include "report/printing/StickerPrinting.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <algorithm>
#include <cmath>

#include "report/StickerText.h"
#include "report/printing/QPainterCanvas.h"

namespace {

// The fonts on a sticker 37 mm high (the default sheet's): the label 14 points bold, the size 12
// points bold, the rest 9 points, in proportion on other stickers up to 1.6 times as large and
// never below details of 4.5 points. Texts that do not fit shrink them by steps of 0.85.
constexpr double kLabelPoints = 14;
constexpr double kSizePoints = 12;
constexpr double kDetailPoints = 9;
constexpr double kSmallestDetailPoints = 4.5;
constexpr double kFullScaleHeight = 37.0 * kStickerUnitsPerMillimetre;
constexpr double kLargestScale = 1.6;
constexpr double kScaleStep = 0.85;
// Shrinking stops at this share of a sticker's own fonts.
constexpr double kSmallestShare = 0.55;
// The padding inside a sticker: 2 mm, or a tenth of its smaller side when that is less.
constexpr std::int32_t kPadding = 2 * kStickerUnitsPerMillimetre;
constexpr double kMillimetresPerInch = 25.4;

// The sticker fonts at one scale, measured on the page's device.
class StickerFonts : public StickerTextMetrics {
 public:
  StickerFonts(double scale, QPaintDevice* device) : device_(device) {
    label_ = Font(kLabelPoints * scale, true);
    size_ = Font(kSizePoints * scale, true);
    detail_ = Font(kDetailPoints * scale, false);
  }

  const QFont& Of(StickerTextRole role) const {
    switch (role) {
      case StickerTextRole::Label:
        return label_;
      case StickerTextRole::Size:
        return size_;
      case StickerTextRole::Detail:
        break;
    }
    return detail_;
  }
  std::int32_t Width(const std::string& text, StickerTextRole role) const override {
    return QFontMetrics(Of(role), device_).horizontalAdvance(QString::fromStdString(text));
  }
  std::int32_t LineHeight(StickerTextRole role) const override {
    return QFontMetrics(Of(role), device_).height();
  }

 private:
  static QFont Font(double points, bool bold) {
    QFont font = QGuiApplication::font();
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
  }

  QPaintDevice* device_;
  QFont label_, size_, detail_;
};

}  // namespace

StickerPrinting::StickerPrinting(std::unique_ptr<PrintTarget> target, AskUser ask_user)
    : Printing(std::move(target), std::move(ask_user)) {}

void StickerPrinting::PrintStickers(const std::vector<PieceSticker>& stickers, const StickerLayout& layout) {
  if (!Active()) return;
  const std::int32_t per_page = layout.StickersPerPage();
  for (std::size_t index = 0; index < stickers.size(); ++index) {
    const auto place = static_cast<std::int32_t>(index % static_cast<std::size_t>(per_page));
    if (index > 0 && place == 0) NewPage();
    DrawSticker(stickers[index], PagePixels(StickerRectAt(layout, place)), layout.Outlines);
  }
}

QRect StickerPrinting::PagePixels(const StickerRect& rect) {
  const DeviceValues device = Target().Values();
  const auto pixels = [](std::int32_t length, std::int32_t resolution) {
    return static_cast<int>(
        std::lround(length / double{kStickerUnitsPerMillimetre} / kMillimetresPerInch * resolution));
  };
  const int left = pixels(rect.Left, device.HorizontalResolution) - device.OffsetX;
  const int top = pixels(rect.Top, device.VerticalResolution) - device.OffsetY;
  const int right = pixels(rect.Left + rect.Width, device.HorizontalResolution) - device.OffsetX;
  const int bottom = pixels(rect.Top + rect.Height, device.VerticalResolution) - device.OffsetY;
  return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

void StickerPrinting::DrawSticker(const PieceSticker& sticker, const QRect& box, bool outline) {
  QPainterCanvas& canvas = PageCanvas();
  if (outline) {
    Painter().save();
    Painter().setPen(QPen(Qt::gray, 0));
    canvas.Rectangle(box.left(), box.top(), box.right() + 1, box.bottom() + 1);
    Painter().restore();
  }
  const int resolution = Target().Values().VerticalResolution;
  const double sticker_height =
      box.height() / double(resolution) * kMillimetresPerInch * kStickerUnitsPerMillimetre;
  const auto padding = static_cast<int>(
      std::min(kPadding / double{kStickerUnitsPerMillimetre} / kMillimetresPerInch * resolution,
               0.1 * std::min(box.width(), box.height())));
  const QRect inside = box.adjusted(padding, padding, -padding, -padding);

  const std::vector<StickerLine> lines = StickerLines(sticker);
  double scale = std::min(sticker_height / kFullScaleHeight, kLargestScale);
  // Fonts too small to read are no better than a line left out.
  scale = std::max(scale, kSmallestDetailPoints / kDetailPoints);
  StickerFonts fonts(scale, Painter().device());
  FittedSticker fitted = FitStickerLines(lines, inside.width(), inside.height(), fonts);
  // A long label would otherwise shrink every line to the smallest fonts: it is shortened instead
  // once the fonts are down to a little over half their size.
  const double smallest_scale = std::max(scale * kSmallestShare, kSmallestDetailPoints / kDetailPoints);
  while (!fitted.Whole && scale * kScaleStep >= smallest_scale) {
    scale *= kScaleStep;
    fonts = StickerFonts(scale, Painter().device());
    fitted = FitStickerLines(lines, inside.width(), inside.height(), fonts);
  }
  Painter().save();
  for (const FittedStickerLine& line : fitted.Lines) {
    Painter().setFont(fonts.Of(line.Role));
    canvas.TextOut(inside.left(), inside.top() + line.Top, line.Text);
  }
  Painter().restore();
}
