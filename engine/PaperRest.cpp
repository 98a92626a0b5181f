#include "engine/PaperRest.h"

#include <algorithm>
#include <cassert>

#include "engine/CutWidth.h"
#include "engine/FormatSource.h"
#include "engine/Int32Arithmetic.h"
#include "engine/PieceLabel.h"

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

bool PaperRest::Fill(RandomGenerator& generator, FormatContainer& container, const SheetGenerationParams& params) {
  // Most rests of a sheet are remainders too narrow for anything; they are turned away without
  // visiting the formats (every format needs both sides of the rest to reach its shorter side).
  const std::int32_t smallest = container.SmallestSide();
  if (Size.Width < smallest || Size.Height < smallest) return false;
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
  if (!SideRest->Fill(generator, container, params)) SideRest.reset();
  if (!LowerRest->Fill(generator, container, params)) LowerRest.reset();
  // The root gives back one piece per rest of the finished tree: the tree takes nothing until its
  // paper's count is set.
  if (IsRoot) ConsumeAll(-1);
  return true;
}

void PaperRest::ConsumeAll(std::int32_t n) {
  if (n == 0) return;
  if (Piece != nullptr) Piece->Consume(n);
  if (SideRest) SideRest->ConsumeAll(n);
  if (LowerRest) LowerRest->ConsumeAll(n);
}

long double PaperRest::UsedArea() const {
  if (Piece == nullptr) return 0;
  long double area = Piece->Rect.Area();
  if (SideRest) area += SideRest->UsedArea();
  if (LowerRest) area += LowerRest->UsedArea();
  return area;
}

void PaperRest::CountPieces(ObjectsCountMap& map) const {
  if (Piece != nullptr) map[ReferenceTo(Piece)] += 1;
  if (SideRest) SideRest->CountPieces(map);
  if (LowerRest) LowerRest->CountPieces(map);
}

void PaperRest::WriteCuts(OneCutDescriptions& records) const {
  if (Piece == nullptr) {
    records.emplace_back();
    return;
  }
  records.emplace_back(ReferenceTo(Piece->Source), Rotated, VerticalFirst != 0);
  if (SideRest) {
    SideRest->WriteCuts(records);
  } else {
    records.emplace_back();
  }
  if (LowerRest) {
    LowerRest->WriteCuts(records);
  } else {
    records.emplace_back();
  }
}

bool PaperRest::ReadCuts(const OneCutDescriptions& records, std::size_t& cursor, std::int32_t depth) {
  SideRest.reset();
  LowerRest.reset();
  if (OwnsPiece) delete Piece;
  Piece = nullptr;
  OwnsPiece = false;
  Rotated = false;

  const OneCutDescription empty;
  const OneCutDescription& record = cursor < records.size() ? records[cursor] : empty;
  VerticalFirst = record.VerticalFirst ? 1 : 0;
  Piece = depth < kMaxReadDepth ? CreatePieceFormat(record.Source) : nullptr;
  if (Piece == nullptr) {
    // This rest stays empty; its children's records are passed over so that the records after
    // this subtree still meet the rests they belong to.
    SkipSubtree(records, cursor);
    return false;
  }
  OwnsPiece = true;
  Rotated = record.Rotated;
  SplitRest();

  ++cursor;
  if (!HasSource(records, cursor) || !SideRest->ReadCuts(records, cursor, depth + 1)) SideRest.reset();
  ++cursor;
  if (!HasSource(records, cursor) || !LowerRest->ReadCuts(records, cursor, depth + 1)) LowerRest.reset();
  return true;
}

std::int32_t PaperRest::UsedWidth() const {
  if (Piece == nullptr) return 0;
  const std::int32_t beside = SaturatingSum(PlacedRect().Width, SideRest ? SideRest->UsedWidth() : 0);
  const std::int32_t below = LowerRest ? LowerRest->UsedWidth() : 0;
  return std::max(beside, below);
}

std::int32_t PaperRest::UsedHeight() const {
  if (Piece == nullptr) return 0;
  const std::int32_t below = SaturatingSum(PlacedRect().Height, LowerRest ? LowerRest->UsedHeight() : 0);
  const std::int32_t beside = SideRest ? SideRest->UsedHeight() : 0;
  return std::max(below, beside);
}

void PaperRest::Draw(Canvas& canvas, long double scale, std::int32_t left, std::int32_t top) const {
  if (Piece == nullptr) return;
  const FormatRectangle placed = PlacedRect();
  // PixelOf truncates toward zero.
  canvas.Rectangle(PixelOf(scale * Left + left), PixelOf(top + scale * Top),
                   PixelOf(scale * (static_cast<long double>(placed.Width) + Left) + left),
                   PixelOf(scale * (static_cast<long double>(placed.Height) + Top) + top));
  const long double pen = canvas.PenWidth();
  canvas.TextOut(PixelOf(pen + scale * Left + 2 + left), PixelOf(pen + scale * Top + 2 + top),
                 placed.Text() + LabelSuffix(Piece->Label));
  if (SideRest) SideRest->Draw(canvas, scale, left, top);
  if (LowerRest) LowerRest->Draw(canvas, scale, left, top);
}
