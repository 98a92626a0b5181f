#include "engine/LargestLeftover.h"

#include "engine/CutWidth.h"
#include "engine/Paper.h"
#include "engine/PaperRest.h"
#include "engine/RestWalk.h"
#include "engine/Scheme.h"

namespace {

void KeepLarger(FormatRectangle& largest, const FormatRectangle& candidate) {
  if (!candidate.IsEmpty() && candidate.Area() > largest.Area()) largest = candidate;
}

}  // namespace

FormatRectangle LargestLeftover(const Paper& paper) {
  FormatRectangle largest;
  if (paper.Root == nullptr) return largest;
  const std::int32_t cut_width = CurrentCutWidth();
  WalkRests(*paper.Root, [&](const PaperRest& rest) {
    if (rest.Piece == nullptr) {
      KeepLarger(largest, rest.Size);
      return false;
    }
    // A rest of no area holds an overhanging piece of a rebuilt tree: nothing is left beside it.
    if (rest.Size.IsEmpty()) return false;
    FormatRectangle right;
    FormatRectangle bottom;
    rest.Size.Split(rest.PlacedRect(), right, bottom, rest.VerticalFirst != 0, cut_width);
    if (rest.SideRest == nullptr) KeepLarger(largest, right);
    if (rest.LowerRest == nullptr) KeepLarger(largest, bottom);
    return true;
  });
  return largest;
}

FormatRectangle LargestLeftover(const Scheme& scheme) {
  FormatRectangle largest;
  for (const auto& paper : scheme.Papers) {
    if (paper != nullptr && paper->Count > 0) KeepLarger(largest, LargestLeftover(*paper));
  }
  return largest;
}
