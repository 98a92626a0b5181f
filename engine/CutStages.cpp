#include "engine/CutStages.h"

#include <algorithm>

#include "engine/PaperRest.h"

CutStageCounter::Place CutStageCounter::UncutPlace() {
  Place place;
  place.Uncut = true;
  return place;
}

void CutStageCounter::Reset() {
  pending_.clear();
  // The root place: the usable area, in front of which the edge trim is no stage.
  pending_.push_back(Place{});
  count_ = CutStages{};
}

CutStageCounter::Place CutStageCounter::NextPlace() {
  if (pending_.empty()) return UncutPlace();
  const Place place = pending_.back();
  pending_.pop_back();
  return place;
}

std::int32_t CutStageCounter::StageOfCut(StageDirection direction, const Place& open) {
  if (open.OpenStage == 0) {
    count_.FirstStage = direction;
    return 1;
  }
  // Parallel to the open stage and made before anything crossed this material: the same pass of
  // the saw, however deep the tree nests it.
  return direction == open.OpenDirection ? open.OpenStage : open.OpenStage + 1;
}

void CutStageCounter::CountCut(std::int32_t cut_stage, bool waste_beyond, CutStages& count) {
  if (cut_stage == 0) return;
  count.Stages = std::max(count.Stages, cut_stage);
  count.StagesTrimFree = std::max(count.StagesTrimFree, waste_beyond ? cut_stage - 1 : cut_stage);
}

void CutStageCounter::PieceRest(std::int64_t width, std::int64_t height, std::int64_t piece_width,
                                std::int64_t piece_height, bool vertical_first) {
  const Place place = NextPlace();
  CountCut(place.CutStage, false, count_);
  if (place.Uncut || width <= 0 || height <= 0) {
    pending_.push_back(UncutPlace());
    pending_.push_back(UncutPlace());
    return;
  }
  // As the cut list makes them: a cut only where the rest reaches past the piece; a remainder
  // narrower than the width of cut is still cut off.
  const bool cut_right = width > piece_width;
  const bool cut_below = height > piece_height;
  const StageDirection first = vertical_first ? StageDirection::Vertical : StageDirection::Horizontal;
  const StageDirection second = vertical_first ? StageDirection::Horizontal : StageDirection::Vertical;
  const bool first_made = vertical_first ? cut_right : cut_below;
  const bool second_made = vertical_first ? cut_below : cut_right;

  // The first cut runs through the whole rest; the second only through the strip it leaves on the
  // piece's side, which is the whole rest when the first cut is not made.
  Place first_remainder = place;
  first_remainder.CutStage = 0;
  Place strip = place;
  if (first_made) {
    const std::int32_t stage = StageOfCut(first, place);
    first_remainder = {stage, first, stage, false};
    strip = first_remainder;
  }
  Place second_remainder = strip;
  second_remainder.CutStage = 0;
  if (second_made) {
    const std::int32_t stage = StageOfCut(second, strip);
    second_remainder = {stage, second, stage, false};
  }
  const Place& side = vertical_first ? first_remainder : second_remainder;
  const Place& lower = vertical_first ? second_remainder : first_remainder;
  pending_.push_back(lower);
  pending_.push_back(side);
}

void CutStageCounter::EmptyPlace() {
  const Place place = NextPlace();
  CountCut(place.CutStage, true, count_);
}

CutStages CutStageCounter::Result() const {
  CutStages count = count_;
  for (const Place& place : pending_) CountCut(place.CutStage, true, count);
  return count;
}

CutStages CountCutStages(const PaperRest* root) {
  CutStageCounter counter;
  if (root == nullptr) return counter.Result();
  // The places still to feed, the next one on top; null stands for a remainder without a rest.
  std::vector<const PaperRest*> pending{root};
  while (!pending.empty()) {
    const PaperRest* rest = pending.back();
    pending.pop_back();
    if (rest == nullptr || rest->Piece == nullptr) {
      counter.EmptyPlace();
      continue;
    }
    const FormatRectangle placed = rest->PlacedRect();
    counter.PieceRest(rest->Size.Width, rest->Size.Height, placed.Width, placed.Height, rest->VerticalFirst != 0);
    pending.push_back(rest->LowerRest.get());
    pending.push_back(rest->SideRest.get());
  }
  return counter.Result();
}

SheetSide CutsAlong(StageDirection direction, const FormatRectangle& sheet) {
  if (direction == StageDirection::None) return SheetSide::None;
  if (sheet.Width == sheet.Height) return SheetSide::Both;
  // A vertical cut runs along the height, a horizontal one along the width.
  const bool along_height = direction == StageDirection::Vertical;
  const bool height_is_length = sheet.Height > sheet.Width;
  return along_height == height_is_length ? SheetSide::Length : SheetSide::Width;
}
