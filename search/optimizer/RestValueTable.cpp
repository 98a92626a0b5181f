#include "search/optimizer/RestValueTable.h"

#include <algorithm>

std::vector<std::int32_t> RestValueTable::RasterPoints(const std::vector<std::int32_t>& sizes, std::int32_t limit,
                                                       std::int32_t cut_width, std::vector<std::int32_t>& index_of) {
  // Pieces side by side take their sizes plus one cut width each, less the last one: a reachable
  // extent x corresponds to a sum x + cut_width of (size + cut_width) terms.
  const std::int64_t span = static_cast<std::int64_t>(limit) + cut_width;
  std::vector<bool> reached(static_cast<std::size_t>(span) + 1, false);
  reached[0] = true;
  for (std::int64_t x = 0; x <= span; ++x) {
    if (!reached[static_cast<std::size_t>(x)]) continue;
    for (const std::int32_t size : sizes) {
      const std::int64_t next = x + size + cut_width;
      if (next <= span) reached[static_cast<std::size_t>(next)] = true;
    }
  }
  std::vector<std::int32_t> points;
  index_of.assign(static_cast<std::size_t>(limit) + 1, -1);
  for (std::int64_t x = 1; x <= span; ++x) {
    const std::int64_t extent = x - cut_width;
    if (reached[static_cast<std::size_t>(x)] && extent > 0 && extent <= limit) {
      points.push_back(static_cast<std::int32_t>(extent));
    }
  }
  std::size_t next = 0;
  for (std::int32_t size = 0; size <= limit; ++size) {
    while (next < points.size() && points[next] <= size) ++next;
    index_of[static_cast<std::size_t>(size)] = static_cast<std::int32_t>(next) - 1;
  }
  return points;
}

std::int32_t RestValueTable::IndexOf(const std::vector<std::int32_t>& index_of, std::int64_t size) {
  if (size <= 0) return -1;
  const std::int64_t clamped = std::min<std::int64_t>(size, static_cast<std::int64_t>(index_of.size()) - 1);
  return index_of[static_cast<std::size_t>(clamped)];
}

bool RestValueTable::Build(const PackingInstance& instance, const std::vector<double>& values,
                           const std::vector<bool>& usable) {
  ready_ = false;
  const auto& pieces = instance.Pieces();
  const std::int32_t cut_width = instance.CutWidth();
  std::int32_t max_width = 0;
  std::int32_t max_height = 0;
  for (const StockType& stock : instance.Stocks()) {
    // The plans' sheets only: remnants are filled without the table.
    if (stock.Remnant) continue;
    max_width = std::max(max_width, stock.UsableWidth);
    max_height = std::max(max_height, stock.UsableHeight);
  }
  // A table over every size up to the stock would be too large for big sheets in small units.
  if (max_width <= 0 || max_height <= 0 || max_width > 100000 || max_height > 100000) return false;
  std::vector<std::int32_t> across, down;
  for (std::size_t type = 0; type < pieces.size(); ++type) {
    if (!usable[type]) continue;
    across.push_back(pieces[type].Width);
    down.push_back(pieces[type].Height);
    if (pieces[type].Rotatable) {
      across.push_back(pieces[type].Height);
      down.push_back(pieces[type].Width);
    }
  }
  if (across.empty()) return false;
  std::sort(across.begin(), across.end());
  across.erase(std::unique(across.begin(), across.end()), across.end());
  std::sort(down.begin(), down.end());
  down.erase(std::unique(down.begin(), down.end()), down.end());
  widths_ = RasterPoints(across, max_width, cut_width, width_index_);
  heights_ = RasterPoints(down, max_height, cut_width, height_index_);
  const auto states = static_cast<std::int64_t>(widths_.size()) * static_cast<std::int64_t>(heights_.size());
  const auto placement_count = static_cast<std::int64_t>(across.size() + down.size());
  if (states == 0 || states > kMaxStates || states * placement_count > kMaxWork) return false;
  last_work_ = states * placement_count;
  cells_.assign(static_cast<std::size_t>(states), Cell());

  // Every placement (piece type and turn) with the raster index of its own size and, per raster
  // size of the rest, the raster index of what is left beside and below it; the loop over the
  // cells then only looks values up.
  struct Placement {
    std::int32_t Type;
    bool Rotated;
    std::int32_t Width, Height;      // placed size
    std::int32_t WidthIndex, HeightIndex;
    double Value;
  };
  std::vector<Placement> placements;
  for (std::size_t type = 0; type < pieces.size(); ++type) {
    if (!usable[type]) continue;
    const PieceType& piece = pieces[type];
    for (const bool rotated : {false, true}) {
      if (rotated && !piece.Rotatable) break;
      const std::int32_t width = rotated ? piece.Height : piece.Width;
      const std::int32_t height = rotated ? piece.Width : piece.Height;
      if (width > max_width || height > max_height) continue;
      placements.push_back({static_cast<std::int32_t>(type), rotated, width, height, IndexOf(width_index_, width),
                            IndexOf(height_index_, height), values[type]});
    }
  }
  std::sort(placements.begin(), placements.end(),
            [](const Placement& a, const Placement& b) { return a.Width < b.Width; });
  const std::size_t columns = heights_.size();
  std::vector<std::int32_t> beside(placements.size() * widths_.size());
  std::vector<std::int32_t> below(placements.size() * columns);
  for (std::size_t p = 0; p < placements.size(); ++p) {
    for (std::size_t i = 0; i < widths_.size(); ++i) {
      beside[p * widths_.size() + i] =
          IndexOf(width_index_, static_cast<std::int64_t>(widths_[i]) - placements[p].Width - cut_width);
    }
    for (std::size_t j = 0; j < columns; ++j) {
      below[p * columns + j] =
          IndexOf(height_index_, static_cast<std::int64_t>(heights_[j]) - placements[p].Height - cut_width);
    }
  }
  std::vector<double> value(cells_.size(), 0);
  const auto at = [&value, columns](std::int32_t i, std::int32_t j) {
    return i < 0 || j < 0 ? 0.0 : value[static_cast<std::size_t>(i) * columns + static_cast<std::size_t>(j)];
  };
  for (std::size_t i = 0; i < widths_.size(); ++i) {
    for (std::size_t j = 0; j < columns; ++j) {
      const std::int32_t width = widths_[i];
      const std::int32_t height = heights_[j];
      Cell best;
      for (std::size_t p = 0; p < placements.size(); ++p) {
        const Placement& placement = placements[p];
        if (placement.Width > width) break;
        if (placement.Height > height) continue;
        // Both remainders are smaller in one direction, so their cells are done already.
        const std::int32_t side = beside[p * widths_.size() + i];
        const std::int32_t lower = below[p * columns + j];
        const double across = placement.Value + at(side, placement.HeightIndex) + at(static_cast<std::int32_t>(i), lower);
        if (across > best.Value) {
          best.Value = across;
          best.Choice = {placement.Type, placement.Rotated, false};
        }
        // A piece as wide or as high as the rest leaves the same remainders with either cut first.
        if (placement.Width == width || placement.Height == height) continue;
        const double down = placement.Value + at(side, static_cast<std::int32_t>(j)) + at(placement.WidthIndex, lower);
        if (down > best.Value) {
          best.Value = down;
          best.Choice = {placement.Type, placement.Rotated, true};
        }
      }
      cells_[i * columns + j] = best;
      value[i * columns + j] = best.Value;
    }
  }
  ready_ = true;
  return true;
}

const RestValueTable::Cell* RestValueTable::CellOf(std::int64_t width, std::int64_t height) const {
  const std::int32_t i = IndexOf(width_index_, width);
  const std::int32_t j = IndexOf(height_index_, height);
  if (i < 0 || j < 0) return nullptr;
  return &cells_[static_cast<std::size_t>(i) * heights_.size() + static_cast<std::size_t>(j)];
}

double RestValueTable::ValueOf(std::int64_t width, std::int64_t height) const {
  const Cell* cell = CellOf(width, height);
  return cell == nullptr ? 0 : cell->Value;
}

PlannedCut RestValueTable::ChoiceOf(std::int64_t width, std::int64_t height) const {
  const Cell* cell = CellOf(width, height);
  return cell == nullptr ? PlannedCut() : cell->Choice;
}
