#include "engine/UsableOffcuts.h"

#include <algorithm>

#include "engine/Int32Arithmetic.h"
#include "engine/Paper.h"
#include "engine/PaperRest.h"
#include "engine/Scheme.h"
#include "engine/SchemeFigures.h"
#include "engine/UnfitPieces.h"

namespace {

// One place still to visit in cut order: a rest that holds a piece, or a remainder the tree left
// whole (no child rest, or one that holds no piece: the sheet editor may keep such a rest).
struct Pending {
  const PaperRest* Rest = nullptr;
  UsableOffcut Leftover;
};

Pending PendingOf(const PaperRest* child, const FormatRectangle& remainder, std::int32_t left,
                  std::int32_t top) {
  if (child != nullptr && child->Piece != nullptr) return {child, {}};
  return {nullptr, {left, top, remainder}};
}

// Adds n off-cuts of size to counts: to the entry of that size, or as a new last entry.
void AddCount(std::vector<OffcutCount>& counts, const FormatRectangle& size, std::int64_t n) {
  const auto same = std::find_if(counts.begin(), counts.end(),
                                 [&size](const OffcutCount& count) { return count.Size == size; });
  if (same != counts.end()) {
    same->Count += n;
  } else {
    counts.push_back({size, n});
  }
}

}  // namespace

bool KeepsOffcuts(const FormatRectangle& minimum) {
  return !minimum.IsEmpty();
}

bool IsUsableOffcutSize(const FormatRectangle& size, const FormatRectangle& minimum) {
  if (!KeepsOffcuts(minimum)) return false;
  return minimum.FitsInto(size) || minimum.Rotated().FitsInto(size);
}

std::vector<UsableOffcut> FindUsableOffcuts(const Paper& paper, const FormatRectangle& minimum,
                                            std::int32_t cut_width) {
  std::vector<UsableOffcut> offcuts;
  if (paper.Format == nullptr || !KeepsOffcuts(minimum)) return offcuts;
  if (!paper.Root || paper.Root->Piece == nullptr) {
    const FormatRectangle usable = paper.Format->UsableRect();
    if (!usable.IsEmpty() && IsUsableOffcutSize(usable, minimum)) offcuts.push_back({0, 0, usable});
    return offcuts;
  }
  if (CountUnfitPieces(paper) > 0) return offcuts;
  // The remainders are split again as SplitRest split them, since the tree deletes those that got
  // no piece. Lower before side on the stack: the side subtree comes first in cut order.
  std::vector<Pending> pending{{paper.Root.get(), {}}};
  while (!pending.empty()) {
    const Pending next = pending.back();
    pending.pop_back();
    if (next.Rest == nullptr) {
      const FormatRectangle& size = next.Leftover.Size;
      if (!size.IsEmpty() && IsUsableOffcutSize(size, minimum)) offcuts.push_back(next.Leftover);
      continue;
    }
    const PaperRest& rest = *next.Rest;
    const FormatRectangle placed = rest.PlacedRect();
    FormatRectangle side;
    FormatRectangle lower;
    rest.Size.Split(placed, side, lower, rest.VerticalFirst != 0, cut_width);
    pending.push_back(
        PendingOf(rest.LowerRest.get(), lower, rest.Left, SaturatingSum(rest.Top, placed.Height, cut_width)));
    pending.push_back(
        PendingOf(rest.SideRest.get(), side, SaturatingSum(rest.Left, placed.Width, cut_width), rest.Top));
  }
  return offcuts;
}

std::vector<OffcutCount> CountOffcutSizes(const std::vector<UsableOffcut>& offcuts, std::int64_t copies) {
  std::vector<OffcutCount> counts;
  for (const UsableOffcut& offcut : offcuts) AddCount(counts, offcut.Size, copies);
  return counts;
}

std::vector<OffcutCount> SchemeUsableOffcuts(const Scheme& scheme, const FormatRectangle& minimum,
                                             std::int32_t cut_width) {
  std::vector<OffcutCount> total;
  for (const auto& paper : scheme.Papers) {
    const std::int64_t copies = std::max<std::int64_t>(paper->Count, 0);
    if (copies == 0) continue;
    for (const UsableOffcut& offcut : FindUsableOffcuts(*paper, minimum, cut_width)) {
      AddCount(total, offcut.Size, copies);
    }
  }
  return total;
}

std::string OffcutCountsText(const std::vector<OffcutCount>& counts) {
  if (counts.empty()) return kNoFigureText;
  std::string text;
  for (const OffcutCount& count : counts) {
    if (!text.empty()) text += "; ";
    text += count.Size.Text() + " (" + std::to_string(count.Count) + ")";
  }
  return text;
}
