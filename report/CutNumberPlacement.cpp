#include "report/CutNumberPlacement.h"

#include <algorithm>
#include <array>
#include <cassert>

#include "engine/Int32Arithmetic.h"
#include "engine/MultiLanguageSupport.h"

namespace {

// Where along the free stretch of its line a box is tried: 0 flush with the start, 1 flush with the
// end. The middle first, as a reader looks there.
constexpr std::array<long double, 9> kPlacesAlong = {0.5L,   0.25L,  0.75L, 0.125L, 0.375L,
                                                     0.625L, 0.875L, 0.0L,  1.0L};

// Boxes sorted into square cells over the drawing, so that a box is checked only against the boxes
// of the cells it covers. The cells are as large as the numbers, so a number covers at most four.
class BoxGrid {
 public:
  BoxGrid(const PixelBox& area, std::int32_t cell)
      : area_(area),
        cell_(std::max<std::int32_t>(cell, 1)),
        columns_(std::max<std::int32_t>(1, area.Width() / cell_ + 1)),
        rows_(std::max<std::int32_t>(1, area.Height() / cell_ + 1)),
        cells_(static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_)) {}

  void Add(const PixelBox& box) {
    const auto index = static_cast<std::int32_t>(boxes_.size());
    boxes_.push_back(box);
    const Span span = SpanOf(box);
    for (std::int32_t row = span.first_row; row <= span.last_row; ++row) {
      for (std::int32_t column = span.first_column; column <= span.last_column; ++column) {
        cells_[At(row, column)].push_back(index);
      }
    }
  }

  bool Hits(const PixelBox& box) const {
    const Span span = SpanOf(box);
    for (std::int32_t row = span.first_row; row <= span.last_row; ++row) {
      for (std::int32_t column = span.first_column; column <= span.last_column; ++column) {
        for (const std::int32_t index : cells_[At(row, column)]) {
          if (boxes_[static_cast<std::size_t>(index)].Overlaps(box)) return true;
        }
      }
    }
    return false;
  }

 private:
  // The cells a box covers, clipped to the area.
  struct Span {
    std::int32_t first_column, last_column, first_row, last_row;
  };
  Span SpanOf(const PixelBox& box) const {
    return {Column(box.Left), Column(box.Right - 1), Row(box.Top), Row(box.Bottom - 1)};
  }
  std::int32_t Column(std::int32_t x) const { return std::clamp((x - area_.Left) / cell_, 0, columns_ - 1); }
  std::int32_t Row(std::int32_t y) const { return std::clamp((y - area_.Top) / cell_, 0, rows_ - 1); }
  std::size_t At(std::int32_t row, std::int32_t column) const {
    return static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_) +
           static_cast<std::size_t>(column);
  }

  PixelBox area_;
  std::int32_t cell_;
  std::int32_t columns_, rows_;
  std::vector<std::vector<std::int32_t>> cells_;
  std::vector<PixelBox> boxes_;
};

// Where a box stands across its line: centred on it, or beside it on the left (above) or on the
// right (below) with its edge on the line's pixel.
enum class Across { Centred, Before, After };
constexpr std::array<Across, 3> kPlacesAcross = {Across::Centred, Across::Before, Across::After};

// The box of request's number with its start at offset along the line and standing across it as
// given, moved across into the drawing where the line runs near its edge; nullopt when it cannot
// lie inside.
std::optional<PixelBox> BoxAt(const CutNumberRequest& request, std::int32_t along, Across across_place,
                              const PixelBox& drawing) {
  const DrawnCutLine& line = request.Line;
  const bool vertical = line.Direction == CutDirection::Vertical;
  const std::int32_t across_size = vertical ? request.Width : request.Height;
  const std::int32_t low = vertical ? drawing.Left : drawing.Top;
  const std::int32_t high = vertical ? drawing.Right : drawing.Bottom;
  if (across_size > high - low) return std::nullopt;
  std::int32_t across = line.Position - across_size / 2;
  if (across_place == Across::Before) across = line.Position + 1 - across_size;
  if (across_place == Across::After) across = line.Position;
  across = std::clamp(across, low, high - across_size);
  const PixelBox box = vertical ? PixelBox{across, along, across + request.Width, along + request.Height}
                                : PixelBox{along, across, along + request.Width, across + request.Height};
  if (!drawing.Contains(box)) return std::nullopt;
  return box;
}

std::string RangesText(const std::vector<std::int32_t>& numbers) {
  std::string text;
  for (std::size_t first = 0; first < numbers.size();) {
    std::size_t last = first;
    while (last + 1 < numbers.size() && numbers[last + 1] == numbers[last] + 1) ++last;
    if (!text.empty()) text += ", ";
    if (last >= first + 2) {
      text += std::to_string(numbers[first]) + "\u2013" + std::to_string(numbers[last]);
    } else {
      text += std::to_string(numbers[first]);
      if (last == first + 1) text += ", " + std::to_string(numbers[last]);
    }
    first = last + 1;
  }
  return text;
}

}  // namespace

DrawnCutLine DrawnLineOf(const SheetCut& cut, long double scale, std::int32_t left, std::int32_t top) {
  const bool vertical = cut.Direction == CutDirection::Vertical;
  const std::int32_t across_origin = vertical ? left : top;
  const std::int32_t along_origin = vertical ? top : left;
  return {cut.Direction, PixelOf(across_origin + scale * cut.Position),
          PixelOf(along_origin + scale * cut.Start),
          PixelOf(along_origin + scale * (static_cast<long double>(cut.Start) + cut.Length))};
}

std::vector<std::optional<PixelBox>> PlaceCutNumbers(const std::vector<CutNumberRequest>& requests,
                                                     const PixelBox& drawing,
                                                     const std::vector<PixelBox>& avoid) {
  std::vector<std::optional<PixelBox>> placed(requests.size());
  if (requests.empty() || drawing.Width() <= 0 || drawing.Height() <= 0) return placed;
  std::int32_t cell = 1;
  for (const CutNumberRequest& request : requests) cell = std::max({cell, request.Width, request.Height});
  // Numbers placed and texts to keep clear of share one grid: a box may cover neither.
  BoxGrid taken(drawing, cell);
  for (const PixelBox& box : avoid) {
    if (box.Overlaps(drawing)) taken.Add(box);
  }
  for (std::size_t index = 0; index < requests.size(); ++index) {
    const CutNumberRequest& request = requests[index];
    const DrawnCutLine& line = request.Line;
    const std::int32_t length = line.Direction == CutDirection::Vertical ? request.Height : request.Width;
    const std::int32_t free = line.End - line.Start - length;
    if (request.Width <= 0 || request.Height <= 0 || free < 0) continue;
    for (const Across across : kPlacesAcross) {
      for (const long double place : kPlacesAlong) {
        const auto along = line.Start + static_cast<std::int32_t>(place * free + 0.5L);
        const std::optional<PixelBox> box = BoxAt(request, along, across, drawing);
        if (box && !taken.Hits(*box)) {
          placed[index] = box;
          break;
        }
      }
      if (placed[index]) break;
    }
    if (placed[index]) taken.Add(*placed[index]);
  }
  return placed;
}

std::string LeftOffNumbersText(const std::vector<std::int32_t>& numbers, std::int32_t max_width,
                               const std::function<std::int32_t(const std::string&)>& text_width) {
  if (numbers.empty()) return {};
  assert(std::is_sorted(numbers.begin(), numbers.end()));
  const std::string see = " (" + Translate("see the list") + ")";
  const std::string listed = Translate("Cut numbers not on the drawing") + ": " + RangesText(numbers) + see;
  if (text_width(listed) <= max_width) return listed;
  return Translate("Cuts whose numbers are not on the drawing") + ": " + std::to_string(numbers.size()) + see;
}
