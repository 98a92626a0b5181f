#include "engine/LargestLeftover.h"

#include "engine/CutWidth.h"
#include "engine/Paper.h"
#include "engine/Scheme.h"
#include "engine/UsableOffcuts.h"

namespace {

void KeepLarger(FormatRectangle& largest, const FormatRectangle& candidate) {
  if (!candidate.IsEmpty() && candidate.Area() > largest.Area()) largest = candidate;
}

}  // namespace

FormatRectangle LargestLeftover(const Paper& paper) {
  FormatRectangle largest;
  if (paper.Root == nullptr) return largest;
  // Every remainder with room is at least 1 x 1, so the off-cut finder with that minimum lists them all.
  for (const UsableOffcut& offcut : FindUsableOffcuts(paper, {1, 1}, CurrentCutWidth())) {
    KeepLarger(largest, offcut.Size);
  }
  return largest;
}

FormatRectangle LargestLeftover(const Scheme& scheme) {
  FormatRectangle largest;
  for (const auto& paper : scheme.Papers) {
    if (paper != nullptr && paper->Count > 0) KeepLarger(largest, LargestLeftover(*paper));
  }
  return largest;
}
