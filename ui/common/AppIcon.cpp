#include "ui/common/AppIcon.h"

#include <QPainter>
#include <vector>

namespace {

// Colours of the picture; packaging/trimora.svg uses the same ones.
const QColor kBackground(0x27, 0x47, 0x5e);
const QColor kSheet(0xf4, 0xe2, 0xbd);
const QColor kSheetEdge(0xc9, 0xa9, 0x6e);
const QColor kBlue(0x3d, 0x8f, 0xd1);
const QColor kOrange(0xf0, 0xa2, 0x3b);
const QColor kGreen(0x5b, 0xb5, 0x6a);
const QColor kSawLine(0xd9, 0x43, 0x3b);

struct Piece {
  QRectF Area;
  QColor Colour;
};

// A cutting plan in design units: the sheet, its pieces, the off-cuts (hatched) and the first
// guillotine cut, drawn as the saw's line across the whole sheet.
struct Plan {
  QSizeF DesignSize;
  qreal CornerRadius;
  QRectF Sheet;
  std::vector<Piece> Pieces;
  std::vector<QRectF> Offcuts;
  qreal SawX;
};

void PaintPlan(QPainter& painter, const QSizeF& target, const Plan& plan) {
  painter.setRenderHint(QPainter::Antialiasing);
  painter.scale(target.width() / plan.DesignSize.width(), target.height() / plan.DesignSize.height());
  painter.setPen(Qt::NoPen);
  painter.setBrush(kBackground);
  painter.drawRoundedRect(QRectF(QPointF(0, 0), plan.DesignSize), plan.CornerRadius, plan.CornerRadius);
  painter.setBrush(kSheet);
  painter.drawRect(plan.Sheet);
  for (const Piece& piece : plan.Pieces) {
    painter.setBrush(piece.Colour);
    painter.drawRect(piece.Area);
  }
  // Off-cuts keep the sheet's colour with thin diagonal strokes, as waste is drawn on plans.
  painter.setPen(QPen(kSheetEdge, 1.0));
  for (const QRectF& offcut : plan.Offcuts) {
    painter.save();
    painter.setClipRect(offcut);
    const qreal span = offcut.width() + offcut.height();
    for (qreal step = 0; step < span; step += 4.0)
      painter.drawLine(QPointF(offcut.left() + step, offcut.top()),
                       QPointF(offcut.left() + step - offcut.height(), offcut.bottom()));
    painter.restore();
  }
  painter.setPen(QPen(kSawLine, 2.0));
  painter.drawLine(QPointF(plan.SawX, plan.Sheet.top() - 4), QPointF(plan.SawX, plan.Sheet.bottom() + 4));
}

QPixmap PaintedPixmap(const QSize& size, qreal device_pixel_ratio, const Plan& plan) {
  QPixmap pixmap(size * device_pixel_ratio);
  pixmap.setDevicePixelRatio(device_pixel_ratio);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  PaintPlan(painter, size, plan);
  return pixmap;
}

// The icon on a 64 by 64 grid: a sheet cut once from top to bottom (the red saw line), its left
// part cut into two pieces, its right part into one piece and an off-cut.
const Plan kIconPlan{{64, 64},
                     12,
                     {10, 10, 44, 44},
                     {{{10, 10, 26, 20}, kBlue}, {{10, 32, 26, 22}, kOrange}, {{38, 10, 16, 26}, kGreen}},
                     {{38, 38, 16, 16}},
                     37};

// The logo on a 160 by 62 grid, the About box's picture: the same idea on a wider sheet.
const Plan kLogoPlan{{160, 62},
                     8,
                     {6, 6, 148, 50},
                     {{{6, 6, 54, 28}, kBlue},
                      {{6, 36, 54, 20}, kOrange},
                      {{62, 6, 40, 24}, kGreen},
                      {{104, 6, 50, 24}, kOrange},
                      {{62, 32, 30, 24}, kBlue}},
                     {{94, 32, 60, 24}},
                     61};

}  // namespace

QIcon AppIcon() {
  QIcon drawn;
  for (const int side : {16, 24, 32, 48, 64, 128, 256}) drawn.addPixmap(PaintedPixmap({side, side}, 1.0, kIconPlan));
  return QIcon::fromTheme("trimora", drawn);
}

QPixmap ProductLogo(int width, int height, qreal device_pixel_ratio) {
  return PaintedPixmap({width, height}, device_pixel_ratio, kLogoPlan);
}
