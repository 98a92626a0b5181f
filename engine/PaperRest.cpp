#include "engine/PaperRest.h"

#include <algorithm>
#include <cassert>
#include <vector>

#include "engine/CutWidth.h"
#include "engine/FormatSource.h"
#include "engine/Int32Arithmetic.h"
#include "engine/PieceLabel.h"
#include "engine/RestWalk.h"

namespace {

// A fresh output format from the source a cut record names, or null when the source gives none
// (not an output format, or one without a source: the source is going away).
OutFormat* CreatePieceFormat(ObjectReference source) {
  if (source == 0) return nullptr;
  std::unique_ptr<GeneralFormat> created = reinterpret_cast<const FormatSource*>(source)->CreateFormat(false);
  auto* piece = dynamic_cast<OutFormat*>(created.get());
  if (piece == nullptr || piece->Source == nullptr) return nullptr;
  created.release();
  return piece;
}

bool HasSource(const OneCutDescriptions& records, std::size_t index) {
  return index < records.size() && records[index].Source != 0;
}

// Moves the cursor over the records of one subtree whose own record is at cursor, without
// building anything; afterwards the cursor stands on its last record. Iterative, so that any
// depth of records can be skipped.
void SkipSubtree(const OneCutDescriptions& records, std::size_t& cursor) {
  std::size_t pending = 1;  // records still owed by the subtree, this one included
  for (;;) {
    if (HasSource(records, cursor)) pending += 2;
    if (--pending == 0) return;
    ++cursor;
  }
}

}  // namespace

PaperRest::PaperRest(const FormatRectangle& size, std::int32_t left, std::int32_t top, Paper* paper, bool is_root)
    : Top(top), Left(left), Size(size), OwnerPaper(paper), IsRoot(is_root) {}

PaperRest::~PaperRest() {
  if (OwnsPiece) delete Piece;
  // The subtree is taken apart from here, one rest at a time: each rest is destroyed only after its
  // children were moved onto this stack, so no destructor below this one recurses.
  std::vector<std::unique_ptr<PaperRest>> doomed;
  if (SideRest) doomed.push_back(std::move(SideRest));
  if (LowerRest) doomed.push_back(std::move(LowerRest));
  while (!doomed.empty()) {
    std::unique_ptr<PaperRest> rest = std::move(doomed.back());
    doomed.pop_back();
    if (rest->SideRest) doomed.push_back(std::move(rest->SideRest));
    if (rest->LowerRest) doomed.push_back(std::move(rest->LowerRest));
  }
}

FormatRectangle PaperRest::PlacedRect() const {
  assert(Piece != nullptr);
  return Rotated ? Piece->Rect.Rotated() : Piece->Rect;
}

void PaperRest::SplitRest() {
  if (Piece == nullptr) return;
  const FormatRectangle placed = PlacedRect();
  const std::int32_t cut_width = CurrentCutWidth();
  FormatRectangle right;
  FormatRectangle bottom;
  Size.Split(placed, right, bottom, VerticalFirst != 0, cut_width);
  SideRest = std::make_unique<PaperRest>(right, SaturatingSum(Left, placed.Width, cut_width), Top, OwnerPaper, false);
  LowerRest = std::make_unique<PaperRest>(bottom, Left, SaturatingSum(Top, placed.Height, cut_width), OwnerPaper, false);
}

bool PaperRest::AvailableForCut::Accepts(const GeneralFormat& format) {
  assert(dynamic_cast<const OutFormat*>(&format) != nullptr);
  const auto& piece = static_cast<const OutFormat&>(format);
  if (piece.Quantity <= 0) return false;
  if (!piece.Selected && (rest_.IsRoot || !params_.UseNonselectedOutputs)) return false;
  return piece.Rect.FitsInto(rest_.Size) || (piece.Rotatable && piece.Rect.Rotated().FitsInto(rest_.Size));
}

bool PaperRest::PlaceRandomPiece(RandomGenerator& generator, FormatContainer& container,
                                 const SheetGenerationParams& params, const std::function<bool()>& stop_requested) {
  // Most rests of a sheet are remainders too narrow for anything; they are turned away without
  // visiting the formats (every format needs both sides of the rest to reach its shorter side).
  const std::int32_t smallest = container.SmallestSide();
  if (Size.Width < smallest || Size.Height < smallest) return false;
  // Asked only here, before the pass over every format that makes a rest costly: with a million
  // formats one sheet takes seconds, and a stop must not wait for it.
  if (stop_requested && stop_requested()) return false;
  AvailableForCut available(*this, params);
  // One pass over the formats serves both the emptiness test and the pick: collecting draws
  // nothing, so the draws are those of AnyOf, Next(2), RandomPick in that order.
  container.CollectWith(available);
  if (container.CandidateCount() == 0) return false;
  VerticalFirst = generator.Next(2);
  Piece = static_cast<OutFormat*>(container.PickCollected(generator));
  // Taken at once so that this sheet never holds more pieces of a format than its quantity.
  Piece->Consume(1);

  const FormatRectangle& rect = Piece->Rect;
  if (Piece->Rotatable && rect.Width != rect.Height) {
    std::int32_t fitting = 0;
    std::int32_t forced = 0;
    if (rect.FitsInto(Size)) {
      ++fitting;
    } else {
      forced = 1;
    }
    if (rect.Rotated().FitsInto(Size)) ++fitting;
    // One draw even when only one orientation fits, so that the sequence of draws does not depend
    // on which orientations fit.
    const std::int32_t choice = generator.Next(fitting);
    Rotated = choice + forced != 0;
  } else {
    Rotated = false;
  }
  SplitRest();
  return true;
}

bool PaperRest::Fill(RandomGenerator& generator, FormatContainer& container, const SheetGenerationParams& params,
                     const std::function<bool()>& stop_requested) {
  if (!PlaceRandomPiece(generator, container, params, stop_requested)) return false;
  // The remainders still to fill, by the owner that deletes them when they get no piece; the top
  // one is filled next, so the side subtree is done before the lower one, depth first.
  std::vector<std::unique_ptr<PaperRest>*> pending{&LowerRest, &SideRest};
  while (!pending.empty()) {
    std::unique_ptr<PaperRest>& remainder = *pending.back();
    pending.pop_back();
    if (!remainder->PlaceRandomPiece(generator, container, params, stop_requested)) {
      remainder.reset();
      continue;
    }
    pending.push_back(&remainder->LowerRest);
    pending.push_back(&remainder->SideRest);
  }
  // The root gives back one piece per rest of the finished tree: the tree takes nothing until its
  // paper's count is set.
  if (IsRoot) ConsumeAll(-1);
  return true;
}

void PaperRest::ConsumeAll(std::int32_t n) {
  if (n == 0) return;
  WalkRests(*this, [n](PaperRest& rest) {
    if (rest.Piece != nullptr) rest.Piece->Consume(n);
    return true;
  });
}

long double PaperRest::UsedArea() const {
  long double area = 0;
  WalkRests(*this, [&area](const PaperRest& rest) {
    if (rest.Piece == nullptr) return false;
    area += rest.Piece->Rect.Area();
    return true;
  });
  return area;
}

void PaperRest::CountPieces(ObjectsCountMap& map) const {
  WalkRests(*this, [&map](const PaperRest& rest) {
    if (rest.Piece != nullptr) map[ReferenceTo(rest.Piece)] += 1;
    return true;
  });
}

void PaperRest::WriteCuts(OneCutDescriptions& records) const {
  // The places still to write, the next one on top; null stands for a missing child, which is
  // written as an empty place like a rest without a piece.
  std::vector<const PaperRest*> pending{this};
  while (!pending.empty()) {
    const PaperRest* rest = pending.back();
    pending.pop_back();
    if (rest == nullptr || rest->Piece == nullptr) {
      records.emplace_back();
      continue;
    }
    records.emplace_back(ReferenceTo(rest->Piece->Source), rest->Rotated, rest->VerticalFirst != 0);
    pending.push_back(rest->LowerRest.get());
    pending.push_back(rest->SideRest.get());
  }
}

bool PaperRest::TakeRecord(const OneCutDescriptions& records, std::size_t& next) {
  SideRest.reset();
  LowerRest.reset();
  if (OwnsPiece) delete Piece;
  Piece = nullptr;
  OwnsPiece = false;
  Rotated = false;

  const OneCutDescription empty;
  const OneCutDescription& record = next < records.size() ? records[next] : empty;
  VerticalFirst = record.VerticalFirst ? 1 : 0;
  Piece = CreatePieceFormat(record.Source);
  if (Piece == nullptr) {
    // This rest stays empty; its children's records are passed over so that the records after
    // this subtree still meet the rests they belong to.
    SkipSubtree(records, next);
    ++next;
    return false;
  }
  OwnsPiece = true;
  Rotated = record.Rotated;
  SplitRest();
  ++next;
  return true;
}

bool PaperRest::ReadCuts(const OneCutDescriptions& records, std::size_t& cursor) {
  // next is the first record not yet read.
  std::size_t next = cursor;
  const bool placed = TakeRecord(records, next);
  if (placed) {
    // The children still to read, by their owners, the next one on top: their records follow in
    // preorder, the side subtree's before the lower subtree's.
    std::vector<std::unique_ptr<PaperRest>*> pending{&LowerRest, &SideRest};
    while (!pending.empty()) {
      std::unique_ptr<PaperRest>& child = *pending.back();
      pending.pop_back();
      if (!HasSource(records, next)) {
        // An empty place: one record, no rest.
        child.reset();
        ++next;
        continue;
      }
      if (child->Size.IsEmpty()) {
        // A remainder with no room is no rest: whatever the records put there is passed over, as
        // the sheet editor does (a file that places pieces there is refused when it is read).
        SkipSubtree(records, next);
        ++next;
        child.reset();
        continue;
      }
      if (!child->TakeRecord(records, next)) {
        child.reset();
        continue;
      }
      pending.push_back(&child->LowerRest);
      pending.push_back(&child->SideRest);
    }
  }
  cursor = next - 1;
  return placed;
}

std::int32_t PaperRest::UsedWidth() const {
  // The used width is the widest row of pieces met by going right: over every piece, the placed
  // widths of the pieces it lies to the right of (each step into a side rest) plus its own. Taken
  // in 64 bits and clamped once at the end.
  return UsedExtent(true);
}

std::int32_t PaperRest::UsedHeight() const { return UsedExtent(false); }

std::int32_t PaperRest::UsedExtent(bool across) const {
  if (Piece == nullptr) return 0;
  struct Place {
    const PaperRest* rest;
    std::int64_t offset;  // sum of the placed sizes of the pieces before it in the direction
  };
  std::int64_t extent = 0;
  std::vector<Place> pending{{this, 0}};
  while (!pending.empty()) {
    const Place place = pending.back();
    pending.pop_back();
    const PaperRest& rest = *place.rest;
    if (rest.Piece == nullptr) continue;
    const FormatRectangle placed = rest.PlacedRect();
    const std::int64_t size = across ? placed.Width : placed.Height;
    extent = std::max(extent, place.offset + size);
    // Across, the side rest lies after the piece and the lower rest beside it; downwards the
    // other way round.
    const PaperRest* after = across ? rest.SideRest.get() : rest.LowerRest.get();
    const PaperRest* beside = across ? rest.LowerRest.get() : rest.SideRest.get();
    if (after != nullptr) pending.push_back({after, place.offset + size});
    if (beside != nullptr) pending.push_back({beside, place.offset});
  }
  return SaturatingSum(extent, 0);
}

void PaperRest::Draw(Canvas& canvas, long double scale, std::int32_t left, std::int32_t top) const {
  WalkRests(*this, [&canvas, scale, left, top](const PaperRest& rest) {
    if (rest.Piece == nullptr) return false;
    const FormatRectangle placed = rest.PlacedRect();
    // PixelOf truncates toward zero.
    canvas.Rectangle(PixelOf(scale * rest.Left + left), PixelOf(top + scale * rest.Top),
                     PixelOf(scale * (static_cast<long double>(placed.Width) + rest.Left) + left),
                     PixelOf(scale * (static_cast<long double>(placed.Height) + rest.Top) + top));
    const long double pen = canvas.PenWidth();
    canvas.TextOut(PixelOf(pen + scale * rest.Left + 2 + left), PixelOf(pen + scale * rest.Top + 2 + top),
                   placed.Text() + LabelSuffix(rest.Piece->Label));
    return true;
  });
}
