#include "report/printing/PieceLabelCanvas.h"

#include <cctype>

#include "report/TextFitting.h"

namespace {

// The length of the size at the start of a piece's text ("600 X 400" of "600 X 400 Door"), or 0
// when the text is the size alone or does not start with one.
std::size_t SizeLength(const std::string& text) {
  std::size_t at = 0;
  const auto number = [&] {
    const std::size_t start = at;
    while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) ++at;
    return at > start;
  };
  if (!number() || text.compare(at, 3, " X ") != 0) return 0;
  at += 3;
  if (!number() || at >= text.size() || text[at] != ' ') return 0;
  return at;
}

}  // namespace

void PieceLabelCanvas::Rectangle(std::int32_t left, std::int32_t top, std::int32_t right,
                                 std::int32_t bottom) {
  canvas_.Rectangle(left, top, right, bottom);
  box_ = PixelBox{left, top, right, bottom};
}

void PieceLabelCanvas::TextOut(std::int32_t x, std::int32_t y, const std::string& text) {
  if (!box_) {
    canvas_.TextOut(x, y, text);
    written_.push_back({x, y, x + TextWidth(text), y + TextHeight(text)});
    return;
  }
  // A piece drawn narrower than the text's distance from its corner holds no text at all.
  const bool inside = x >= box_->Left && x < box_->Right && y >= box_->Top && y < box_->Bottom;
  if (!inside) return;
  const std::size_t size_length = SizeLength(text);
  if (size_length == 0) {
    FitInto(*box_, x, y, text);
    return;
  }
  // The label loses words, then goes; the size is written whole or not at all.
  FitPieceText(text.substr(0, size_length), text.substr(size_length + 1),
               [&](const PieceTextForm& form) { return FitInto(*box_, x, y, form.OneLine()); });
}

bool PieceLabelCanvas::FitInto(const PixelBox& box, std::int32_t x, std::int32_t y, const std::string& text) {
  // The text keeps the same distance from the edges it starts at, whichever way it runs.
  const std::int32_t inset_x = x - box.Left;
  const std::int32_t inset_y = y - box.Top;
  const std::int32_t width = TextWidth(text);
  const std::int32_t height = TextHeight(text);
  const std::int32_t across = box.Width() - 2 * inset_x;
  const std::int32_t along = box.Height() - 2 * inset_y;
  if (width <= across && height <= along) {
    canvas_.TextOut(x, y, text);
    written_.push_back({x, y, x + width, y + height});
    return true;
  }
  if (width <= along && height <= across) {
    // Upwards along the left edge, starting at the bottom corner.
    const std::int32_t bottom = box.Bottom - inset_y;
    painter_.save();
    painter_.translate(x, bottom);
    painter_.rotate(-90);
    canvas_.TextOut(0, 0, text);
    painter_.restore();
    written_.push_back({x, bottom - width, x + height, bottom});
    return true;
  }
  return false;
}
