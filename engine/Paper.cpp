/*
 * Fills a sheet with pieces at random or rebuilds it from a description, and keeps format
 * quantities in step with the number of sheets cut. Generate leaves the count at 0, so quantities
 * are taken only when a caller later goes through ChangeCount; Rebuild works on private copies and
 * assigns the count directly. Clear does not touch the two cached areas, so Generate and Rebuild
 * both finish with Recompute, on which the fill ratio and the texts depend.
 */
#include "engine/Paper.h"

#include <algorithm>

#include "engine/FormatSource.h"
#include "engine/Int32Arithmetic.h"
#include "engine/MultiLanguageSupport.h"
#include "engine/NumberTexts.h"
#include "engine/SchemeFigures.h"
#include "engine/UnfitPieces.h"

namespace {

// A fresh input format from the source a description names, or null when the source gives none
// (not an input format, or one without a source: the source is going away).
InFormat* CreateSheetFormat(ObjectReference source) {
  if (source == 0) return nullptr;
  std::unique_ptr<GeneralFormat> created = reinterpret_cast<const FormatSource*>(source)->CreateFormat(false);
  auto* sheet = dynamic_cast<InFormat*>(created.get());
  if (sheet == nullptr || sheet->Source == nullptr) return nullptr;
  // Ownership passes to the caller only here; on the return above, created still destroys the
  // refused format.
  created.release();
  return sheet;
}

}  // namespace

Paper::~Paper() { Clear(); }

void Paper::Clear() {
  if (Format != nullptr) {
    // Must run while the format and tree still exist, since both are needed to return what the
    // count holds.
    ChangeCount(-Count);
    if (OwnsFormat) delete Format;
  }
  Root.reset();
  Format = nullptr;
  OwnsFormat = false;
}

void Paper::ChangeCount(std::int32_t n) {
  if (n == 0) return;
  if (Format != nullptr) Format->Consume(n);
  // Takes n pieces per rest: a format placed in 3 rests loses 6 pieces when n is 2.
  if (Root) Root->ConsumeAll(n);
  Count = WrappingAdd(Count, n);
}

void Paper::SetCount(std::int32_t n) { ChangeCount(WrappingSubtract(n, Count)); }

void Paper::Recompute() {
  UsedArea = Root ? Root->UsedArea() : 0;
  SheetArea = Format != nullptr ? Format->Rect.Area() : 0;
}

long double Paper::FillRatio() const { return SheetArea == 0 ? 0 : UsedArea / SheetArea; }

long double Paper::AspectRatio() const {
  return static_cast<long double>(Format->Rect.Height) / Format->Rect.Width;
}

FormatRectangle Paper::UsedRect() const {
  if (!Root) return {};
  return {Root->UsedWidth(), Root->UsedHeight()};
}

PaperCountLimits Paper::CountLimits() {
  if (Format == nullptr) return {};
  const std::int32_t own = Count;
  // With Count 3, a format in 2 rests and 4 pieces left, giving back 6 makes 10, so the pattern
  // can repeat 10 / 2 = 5 times.
  ChangeCount(-own);
  PaperCountLimits limits{Format->Quantity, Format->Quantity, Format->Quantity};
  ObjectsCountMap pieces;
  if (Root) Root->CountPieces(pieces);
  for (const auto& [key, rests] : pieces) {
    // The keys are the piece objects of this tree (CountPieces), all output formats.
    const auto* piece = reinterpret_cast<const OutFormat*>(key);
    limits.ByMin = std::min(limits.ByMin, piece->MinQuantity / rests);
    limits.ByNorm = std::min(limits.ByNorm, piece->Quantity / rests);
    limits.ByMax = std::min(limits.ByMax, piece->MaxQuantity / rests);
  }
  // A negative quantity would otherwise give a negative limit.
  limits.ByMin = std::max(limits.ByMin, 0);
  limits.ByNorm = std::max(limits.ByNorm, 0);
  limits.ByMax = std::max(limits.ByMax, 0);
  ChangeCount(own);
  return limits;
}

std::int32_t Paper::Generate(RandomGenerator& generator, InFormat* input, FormatContainer& container,
                             const SheetGenerationParams& params, const std::function<bool()>& stop_requested) {
  // Returns the previous pattern's share first, so the fill can draw on those pieces too.
  Clear();
  Format = input;
  Root = std::make_unique<PaperRest>(Format->UsableRect(), 0, 0, this, true);
  // The fill asks again after a stop; the first true answer is kept here.
  bool stopped = false;
  std::function<bool()> stop;
  if (stop_requested) stop = [&stopped, &stop_requested] { return stopped = stopped || stop_requested(); };
  const bool placed = Root->Fill(generator, container, params, stop);
  // A stop below the root only turns away the remaining rests, and Fill still returns true, so
  // both flags are tested. Fill has already given back its pieces, so dropping the tree is enough.
  if (stopped || !placed) {
    Root.reset();
    Recompute();
    return stopped ? kStopped : kNothingFits;
  }
  Recompute();
  // A ratio equal to the threshold is kept. Format stays set even when the tree is discarded.
  if (params.MinFillRatio > FillRatio()) {
    Root.reset();
    Recompute();
    return kBelowThreshold;
  }
  return kGenerated;
}

std::int32_t Paper::Generate(RandomGenerator& generator, InFormat* input, const FormatVector& outputs,
                             const SheetGenerationParams& params, const std::function<bool()>& stop_requested) {
  FormatContainer container(outputs);
  return Generate(generator, input, container, params, stop_requested);
}

ShortPaperDescription Paper::Describe() const {
  ShortPaperDescription description;
  if (Root) {
    Root->WriteCuts(description);
  } else {
    // The same single record WriteCuts gives for a rest without a piece.
    description.emplace_back();
  }
  description.Count = Count;
  description.Format = Format != nullptr ? ReferenceTo(Format->Source) : 0;
  return description;
}

void Paper::Rebuild(const ShortPaperDescription& description) {
  Clear();
  Format = CreateSheetFormat(description.Format);
  if (Format == nullptr) {
    Recompute();
    return;
  }
  OwnsFormat = true;
  // Assigned, not consumed: the copies are the paper's own and the sources keep their quantities.
  Count = description.Count;
  if (!description.empty() && description.front().Source != 0) {
    Root = std::make_unique<PaperRest>(Format->UsableRect(), 0, 0, this, true);
    std::size_t cursor = 0;
    // False means the root's source gave no output format; the paper then keeps its format and
    // count without a tree.
    if (!Root->ReadCuts(description, cursor)) Root.reset();
  }
  Recompute();
}

std::string Paper::Text() const {
  std::string text;
  if (Count != 0) text += Translate("Quantity") + ": " + std::to_string(Count) + "; ";
  const FormatRectangle sheet = Format != nullptr ? Format->Rect : FormatRectangle();
  text += Translate("Input format") + ": " + sheet.Text() + "; ";
  const std::int32_t unfit = CountUnfitPieces(*this);
  // Pieces that overhang the board would make the used format larger than the board.
  if (unfit == 0) text += Translate("Used format") + ": " + UsedRect().Text() + "; ";
  if (Root) text += Translate("Off-cuts") + ": " + OffcutsFigureText(FillRatio(), unfit) + ";";
  return text;
}

void Paper::Draw(Canvas& canvas, std::int32_t width, std::int32_t height, std::int32_t left,
                 std::int32_t top) const {
  const FormatRectangle sheet = Format->Rect;
  // The smaller ratio keeps the proportions: 1000 x 500 in 500 x 400 pixels gives min(0.5, 0.8) =
  // 0.5, an outline of 500 x 250.
  const long double scale = std::min(static_cast<long double>(width) / sheet.Width,
                                     static_cast<long double>(height) / sheet.Height);
  canvas.SetPenWidth(canvas.PenWidth() * 2);
  // PixelOf truncates toward zero.
  canvas.Rectangle(left, top, PixelOf(left + sheet.Width * scale), PixelOf(top + sheet.Height * scale));
  // Restored before the tree is drawn, because the pieces' labels are offset by the pen width.
  canvas.SetPenWidth(canvas.PenWidth() / 2);
  if (Root) Root->Draw(canvas, scale, left, top);
}
