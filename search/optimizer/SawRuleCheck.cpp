#include "search/optimizer/SawRuleCheck.h"

#include <algorithm>
#include <limits>

SawRuleCheck::SawRuleCheck(const SawRules& rules, std::int64_t cut_width)
    : rules_(rules),
      cut_width_(cut_width),
      active_(!rules.IsDefault()),
      last_stage_(rules.Stages == SawRules::kUnlimitedStages ? std::numeric_limits<std::int32_t>::max() / 2
                                                             : rules.Stages) {
  static_assert(SawRules::kMostStages + 2 < RestStage::kMostCounted);
}

void SawRuleCheck::SetSheet(std::int64_t width, std::int64_t height) {
  // Sizes of a sheet's usable area fit in 32 bits.
  const FormatRectangle sheet(static_cast<std::int32_t>(width), static_cast<std::int32_t>(height));
  vertical_first_allowed_ = FirstStageAllowed(rules_, StageDirection::Vertical, sheet);
  horizontal_first_allowed_ = FirstStageAllowed(rules_, StageDirection::Horizontal, sheet);
}

bool SawRuleCheck::Cut(bool vertical, const RestStage& open, std::int64_t strip, RestStage& beyond) const {
  bool keeps = KeepsMinWasteStrip(rules_, strip);
  std::int32_t stage = 1;
  if (open.Open == 0) {
    keeps = keeps && (vertical ? vertical_first_allowed_ : horizontal_first_allowed_);
  } else {
    // Parallel to the open stage: the same pass of the saw; across it: the next.
    stage = vertical == open.OpenVertical ? open.Open : open.Open + 1;
  }
  beyond = {static_cast<std::int8_t>(std::min<std::int32_t>(stage, RestStage::kMostCounted)), vertical,
            stage > last_stage_};
  const std::int32_t allowed = rules_.TrimCutAllowed ? last_stage_ + 1 : last_stage_;
  return keeps && stage <= allowed;
}

bool SawRuleCheck::Split(const RestStage& open, std::int64_t width, std::int64_t height, std::int64_t piece_width,
                         std::int64_t piece_height, bool vertical_first, RestSplit& split) const {
  split = SplitRestAround(width, height, piece_width, piece_height, vertical_first, cut_width_);
  // As the cut list makes them: a cut only where the rest reaches past the piece.
  const bool cut_right = width > piece_width;
  const bool cut_below = height > piece_height;
  const bool first_made = vertical_first ? cut_right : cut_below;
  const bool second_made = vertical_first ? cut_below : cut_right;
  const std::int64_t first_strip = vertical_first ? split.SideWidth : split.LowerHeight;
  const std::int64_t second_strip = vertical_first ? split.LowerHeight : split.SideWidth;

  RestStage material = open;
  material.WasteOnly = false;
  RestStage first_remainder = material;
  bool keeps = true;
  if (first_made) {
    keeps = Cut(vertical_first, material, first_strip, first_remainder);
    // The piece's strip lies on the near side of the first cut: it is divided by it, not waste.
    material = first_remainder;
    material.WasteOnly = false;
  }
  RestStage second_remainder = material;
  if (second_made) keeps = Cut(!vertical_first, material, second_strip, second_remainder) && keeps;
  split.SideStage = vertical_first ? first_remainder : second_remainder;
  split.LowerStage = vertical_first ? second_remainder : first_remainder;
  return keeps;
}
