#include "report/printing/QPainterCanvas.h"

#include <QFontMetrics>

std::int32_t QPainterCanvas::PenWidth() const { return std::max(1, painter_.pen().width()); }

void QPainterCanvas::SetPenWidth(std::int32_t width) {
  QPen pen = painter_.pen();
  pen.setWidth(width);
  painter_.setPen(pen);
}

void QPainterCanvas::Rectangle(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) {
  // The outline covers the pixels from (left, top) up to but not including (right, bottom), as on
  // the raster canvases the drawing code was written for.
  painter_.save();
  painter_.setBrush(Qt::NoBrush);
  painter_.drawRect(QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)));
  painter_.restore();
}

void QPainterCanvas::TextOut(std::int32_t x, std::int32_t y, const std::string& text) {
  const QFontMetrics metrics(painter_.font(), painter_.device());
  painter_.drawText(QPoint(x, y + metrics.ascent()), QString::fromStdString(text));
}

std::int32_t QPainterCanvas::TextWidth(const std::string& text) const {
  return QFontMetrics(painter_.font(), painter_.device()).horizontalAdvance(QString::fromStdString(text));
}

std::int32_t QPainterCanvas::TextHeight(const std::string&) const {
  // The height of a line of the font, whatever the text, as on the raster canvases the drawing
  // code was written for: an empty text is still one line high, which keeps the empty rows of a
  // printed table.
  return QFontMetrics(painter_.font(), painter_.device()).height();
}
