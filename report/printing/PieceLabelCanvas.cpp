#include "report/printing/PieceLabelCanvas.h"

void PieceLabelCanvas::Rectangle(std::int32_t left, std::int32_t top, std::int32_t right,
                                 std::int32_t bottom) {
  canvas_.Rectangle(left, top, right, bottom);
  box_ = Box{left, top, right, bottom};
}

void PieceLabelCanvas::TextOut(std::int32_t x, std::int32_t y, const std::string& text) {
  const bool inside = box_ && x >= box_->left && x < box_->right && y >= box_->top && y < box_->bottom;
  if (!inside) {
    canvas_.TextOut(x, y, text);
    return;
  }
  const Box box = *box_;
  // The label keeps the same distance from the edges it starts at, whichever way it runs.
  const std::int32_t inset_x = x - box.left;
  const std::int32_t inset_y = y - box.top;
  const std::int32_t width = TextWidth(text);
  const std::int32_t height = TextHeight(text);
  const std::int32_t across = box.right - box.left - 2 * inset_x;
  const std::int32_t along = box.bottom - box.top - 2 * inset_y;
  if (width <= across && height <= along) {
    canvas_.TextOut(x, y, text);
    return;
  }
  painter_.save();
  painter_.setClipRect(QRect(QPoint(box.left, box.top), QPoint(box.right - 1, box.bottom - 1)));
  if (width <= along && height <= across) {
    // Upwards along the left edge, starting at the bottom corner.
    painter_.translate(x, box.bottom - inset_y);
    painter_.rotate(-90);
    canvas_.TextOut(0, 0, text);
  } else {
    canvas_.TextOut(x, y, text);
  }
  painter_.restore();
}
