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

bool RestValueTable::Measure(const PackingInstance& instance, const std::vector<bool>& usable, bool follow_rules) {
  // The least waste strip is left to the packer's check: the table plans as if it were not set.
  SawRules rules = follow_rules ? instance.Rules() : SawRules{};
  rules.MinWasteStrip = 0;
  follows_rules_ = follow_rules && !instance.Rules().IsDefault();
  sheet_rules_ = !rules.IsDefault();
  staged_ = rules.Stages != SawRules::kUnlimitedStages;
  stage_limit_ = rules.Stages;
  layers_ = staged_ ? 2 * rules.Stages : 0;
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
  max_width_ = max_width;
  max_height_ = max_height;
  table_rules_ = rules;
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
  if (staged_) {
    const std::int64_t staged_states = 4 * states * layers_;
    if (states == 0 || staged_states > kMaxStagedStates || staged_states * placement_count > kMaxStagedWork) {
      return false;
    }
    last_work_ = staged_states * placement_count;
  } else {
    if (states == 0 || states > kMaxStates || states * placement_count > kMaxWork) return false;
    last_work_ = states * placement_count;
  }
  return true;
}

std::int64_t RestValueTable::WorkOf(const PackingInstance& instance, const std::vector<bool>& usable,
                                    bool follow_rules) {
  RestValueTable probe;
  return probe.Measure(instance, usable, follow_rules) ? probe.last_work_ : -1;
}

bool RestValueTable::Build(const PackingInstance& instance, const std::vector<double>& values,
                           const std::vector<bool>& usable, bool follow_rules, const std::atomic<bool>* stop) {
  ready_ = false;
  if (!Measure(instance, usable, follow_rules)) return false;
  if (!staged_) cells_.assign(widths_.size() * heights_.size(), Cell());
  const auto& pieces = instance.Pieces();
  const std::int32_t cut_width = instance.CutWidth();
  const std::int32_t max_width = max_width_;
  const std::int32_t max_height = max_height_;
  // Every placement (piece type and turn) with the raster index of its own size and, per raster
  // size of the rest, the raster index of what is left beside and below it; the loop over the
  // cells then only looks values up.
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
  if (sheet_rules_) {
    rule_check_ = SawRuleCheck(table_rules_, cut_width);
    placements_ = placements;
  }
  if (staged_) {
    ready_ = BuildStaged(placements, cut_width, stop);
    return ready_;
  }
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

void RestValueTable::PrepareStageSteps(std::int32_t cut_width) {
  // The steps are asked of SawRuleCheck itself on a rest and piece of made-up sizes that make the
  // cuts wanted, so that the table counts stages exactly as the packer's check does.
  constexpr std::int64_t kPiece = 10;
  constexpr std::int64_t kLarger = 100;
  stage_steps_.assign(static_cast<std::size_t>(layers_) * 8, StageStep());
  for (std::int32_t layer = 0; layer < layers_; ++layer) {
    const RestStage open{static_cast<std::int8_t>(layer / 2 + 1), layer % 2 == 1, false};
    for (const bool vertical_first : {false, true}) {
      for (const bool first_made : {false, true}) {
        for (const bool second_made : {false, true}) {
          const bool cut_right = vertical_first ? first_made : second_made;
          const bool cut_below = vertical_first ? second_made : first_made;
          RestSplit split;
          StageStep step;
          const std::int64_t width = cut_right ? kLarger + cut_width : kPiece;
          const std::int64_t height = cut_below ? kLarger + cut_width : kPiece;
          step.Keeps = rule_check_.Split(open, width, height, kPiece, kPiece, vertical_first, split);
          // A remainder that must stay waste reads the cell's last slot, which holds 0.
          step.SideLayer = LayerOf(split.SideStage) < 0 ? layers_ : LayerOf(split.SideStage);
          step.LowerLayer = LayerOf(split.LowerStage) < 0 ? layers_ : LayerOf(split.LowerStage);
          stage_steps_[&StepOf(layer, vertical_first, first_made, second_made) - stage_steps_.data()] = step;
        }
      }
    }
  }
}

const RestValueTable::StageStep& RestValueTable::StepOf(std::int32_t layer, bool vertical_first, bool first_made,
                                                         bool second_made) const {
  // The layers of one kind of split lie side by side, as the cells' layers do.
  return stage_steps_[((static_cast<std::size_t>(vertical_first) * 2 + first_made) * 2 + second_made) *
                          static_cast<std::size_t>(layers_) +
                      static_cast<std::size_t>(layer)];
}

std::int32_t RestValueTable::LayerOf(const RestStage& stage) const {
  if (stage.WasteOnly || stage.Open < 1 || stage.Open > stage_limit_) return -1;
  return (stage.Open - 1) * 2 + (stage.OpenVertical ? 1 : 0);
}

std::int32_t RestValueTable::StagedIndexOf(const std::vector<std::int32_t>& points,
                                           const std::vector<std::int32_t>& index_of, std::int64_t size,
                                           bool inexact) {
  // A rest of sizes between two raster points holds what the lower one holds, every piece as wide
  // as that point with a cut beside it; what is left of it lies between raster points again.
  const std::int32_t point = IndexOf(index_of, size);
  if (point < 0) return -1;
  return 2 * point + (inexact || points[static_cast<std::size_t>(point)] != size ? 1 : 0);
}

bool RestValueTable::BuildStaged(const std::vector<Placement>& placements, std::int32_t cut_width,
                                 const std::atomic<bool>* stop) {
  PrepareStageSteps(cut_width);
  const std::size_t across = 2 * widths_.size();
  const std::size_t down = 2 * heights_.size();
  // Each cell has one slot more than layers, always 0: the value of a remainder that stays waste.
  const auto layers = static_cast<std::size_t>(layers_) + 1;
  std::vector<std::int32_t> beside(placements.size() * across);
  std::vector<std::int32_t> below(placements.size() * down);
  for (std::size_t p = 0; p < placements.size(); ++p) {
    for (std::size_t a = 0; a < across; ++a) {
      const std::int64_t left = static_cast<std::int64_t>(widths_[a / 2]) - placements[p].Width - cut_width;
      beside[p * across + a] = StagedIndexOf(widths_, width_index_, left, a % 2 == 1);
    }
    for (std::size_t b = 0; b < down; ++b) {
      const std::int64_t left = static_cast<std::int64_t>(heights_[b / 2]) - placements[p].Height - cut_width;
      below[p * down + b] = StagedIndexOf(heights_, height_index_, left, b % 2 == 1);
    }
  }
  staged_values_.assign(across * down * layers, 0);
  staged_choices_.assign(across * down * layers, -1);
  // The layers of a cell lie side by side: a placement's remainders are looked up once for all.
  const auto cell_of = [down, layers](std::int32_t a, std::int32_t b) {
    return (static_cast<std::size_t>(a) * down + static_cast<std::size_t>(b)) * layers;
  };
  const std::vector<double> nothing(layers, 0.0);
  const auto values_at = [this, &nothing, &cell_of](std::int32_t a, std::int32_t b) {
    return a < 0 || b < 0 ? nothing.data() : staged_values_.data() + cell_of(a, b);
  };
  for (std::size_t a = 0; a < across; ++a) {
    if (stop != nullptr && stop->load(std::memory_order_relaxed)) return false;
    const std::int32_t width = widths_[a / 2];
    const bool wider = a % 2 == 1;  // the rest reaches past its raster width
    for (std::size_t b = 0; b < down; ++b) {
      const std::int32_t height = heights_[b / 2];
      const bool higher = b % 2 == 1;
      const std::size_t cell = cell_of(static_cast<std::int32_t>(a), static_cast<std::int32_t>(b));
      double* best = staged_values_.data() + cell;
      std::int32_t* choice = staged_choices_.data() + cell;
      // A placement's split in one cut order: on every open stage whose step the rules allow, the
      // piece and the remainders' values at the stages the step gives them.
      const auto offer = [this, best, choice](double piece_value, const StageStep* steps, const double* side_values,
                                              const double* lower_values, std::int32_t code) {
        for (std::int32_t layer = 0; layer < layers_; ++layer) {
          const StageStep& step = steps[layer];
          if (!step.Keeps) continue;
          const double value = piece_value + side_values[step.SideLayer] + lower_values[step.LowerLayer];
          if (value > best[layer]) {
            best[layer] = value;
            choice[layer] = code;
          }
        }
      };
      for (std::size_t p = 0; p < placements.size(); ++p) {
        const Placement& placement = placements[p];
        if (placement.Width > width) break;
        if (placement.Height > height) continue;
        const bool cut_right = wider || placement.Width < width;
        const bool cut_below = higher || placement.Height < height;
        const std::int32_t side = beside[p * across + a];
        const std::int32_t lower = below[p * down + b];
        const std::int32_t code = placement.Type * 4 + (placement.Rotated ? 2 : 0);
        // Horizontal cut first: the side rest is the band beside the piece, the lower one the rest's
        // whole width.
        offer(placement.Value, &StepOf(0, false, cut_below, cut_right), values_at(side, 2 * placement.HeightIndex),
              values_at(static_cast<std::int32_t>(a), lower), code);
        // With a cut not made both orders make the same cut and leave the same remainders.
        if (!cut_right || !cut_below) continue;
        offer(placement.Value, &StepOf(0, true, true, true), values_at(side, static_cast<std::int32_t>(b)),
              values_at(2 * placement.WidthIndex, lower), code + 1);
      }
    }
  }
  return true;
}

RestValueTable::Cell RestValueTable::SheetCell(std::int64_t width, std::int64_t height) const {
  // The sheet's own split is checked as the packer checks it, on its true size: its first cut
  // runs along the side the rules ask for.
  SawRuleCheck check = rule_check_;
  check.SetSheet(width, height);
  Cell best;
  for (const Placement& placement : placements_) {
    if (placement.Width > width) break;
    if (placement.Height > height) continue;
    for (const bool vertical_first : {false, true}) {
      if (vertical_first && (placement.Width == width || placement.Height == height)) break;
      RestSplit split;
      if (!check.Split(RestStage{}, width, height, placement.Width, placement.Height, vertical_first, split)) {
        continue;
      }
      const double value = placement.Value + ValueOf(split.SideWidth, split.SideHeight, split.SideStage) +
                           ValueOf(split.LowerWidth, split.LowerHeight, split.LowerStage);
      if (value > best.Value) {
        best.Value = value;
        best.Choice = {placement.Type, placement.Rotated, vertical_first};
      }
    }
  }
  return best;
}

RestValueTable::Cell RestValueTable::CellOf(std::int64_t width, std::int64_t height, const RestStage& stage) const {
  if (width <= 0 || height <= 0) return {};
  if (sheet_rules_ && stage.Open == 0 && !stage.WasteOnly) return SheetCell(width, height);
  if (!staged_) {
    const std::int32_t i = IndexOf(width_index_, width);
    const std::int32_t j = IndexOf(height_index_, height);
    if (i < 0 || j < 0) return {};
    return cells_[static_cast<std::size_t>(i) * heights_.size() + static_cast<std::size_t>(j)];
  }
  const std::int32_t layer = LayerOf(stage);
  const std::int32_t a = StagedIndexOf(widths_, width_index_, width, false);
  const std::int32_t b = StagedIndexOf(heights_, height_index_, height, false);
  if (layer < 0 || a < 0 || b < 0) return {};
  const std::size_t row = static_cast<std::size_t>(a) * 2 * heights_.size() + static_cast<std::size_t>(b);
  const std::size_t cell = row * static_cast<std::size_t>(layers_ + 1) + static_cast<std::size_t>(layer);
  Cell found;
  found.Value = staged_values_[cell];
  const std::int32_t choice = staged_choices_[cell];
  if (choice >= 0) found.Choice = {choice / 4, (choice & 2) != 0, (choice & 1) != 0};
  return found;
}

double RestValueTable::ValueOf(std::int64_t width, std::int64_t height, const RestStage& stage) const {
  return CellOf(width, height, stage).Value;
}

PlannedCut RestValueTable::ChoiceOf(std::int64_t width, std::int64_t height, const RestStage& stage) const {
  return CellOf(width, height, stage).Choice;
}
