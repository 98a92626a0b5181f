// Paper: one sheet pattern: an input format, the cut tree placed on its usable area and the number
// of stock sheets cut to it. A generated paper shares its formats with the engine and, while its
// Count is k, holds k of its input format and k pieces per rest from the output formats; a rebuilt
// paper owns private copies of its formats. Schemes own papers; the statistics and windows read them.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/Canvas.h"
#include "engine/FormatContainer.h"
#include "engine/FormatRectangle.h"
#include "engine/GeneralFormat.h"
#include "engine/PaperRest.h"
#include "engine/RandomGenerator.h"
#include "engine/SheetGenerationParams.h"
#include "engine/ShortPaperDescription.h"

// How often a sheet pattern can be repeated by the minimal, normal and maximal quantities.
struct PaperCountLimits {
  std::int32_t ByMin = 0;
  std::int32_t ByNorm = 0;
  std::int32_t ByMax = 0;
  bool operator==(const PaperCountLimits&) const = default;
};

class Paper {
 public:
  // Answers of Generate.
  static constexpr std::int32_t kGenerated = 0;       // filled, fill ratio reached: the paper holds the tree
  static constexpr std::int32_t kBelowThreshold = 1;  // filled below the threshold: tree discarded
  static constexpr std::int32_t kNothingFits = 2;     // no acceptable piece for the root
  static constexpr std::int32_t kStopped = 3;         // a stop was requested during the fill: tree discarded

  // The stock sheet cut; null when none. Owned only when OwnsFormat.
  InFormat* Format = nullptr;
  // How many sheets are cut to this pattern.
  std::int32_t Count = 0;
  // The cut tree; null when nothing is placed.
  std::unique_ptr<PaperRest> Root;
  // Format belongs to the paper (rebuilt papers).
  bool OwnsFormat = false;
  // Area of Format->Rect, the whole sheet with its edge trim; 0 without a format. Kept by Recompute.
  long double SheetArea = 0;
  // Sum of the areas of all placed pieces; 0 without a tree. Kept by Recompute.
  long double UsedArea = 0;

  // No format, count 0, no tree, both areas 0.
  Paper() = default;
  // Clear: gives back everything the count holds.
  ~Paper();
  Paper(const Paper&) = delete;
  Paper& operator=(const Paper&) = delete;

  // When there is a format: ChangeCount(-Count), which gives the format and all pieces back their
  // share; destroys Format when owned; destroys the tree. Format and Root become null.
  void Clear();
  // When n is not 0: Format->Consume(n) (with a format), Root->ConsumeAll(n) (with a tree), Count += n
  // (all modulo 2^32, as quantities are).
  void ChangeCount(std::int32_t n);
  // ChangeCount(n - Count).
  void SetCount(std::int32_t n);
  // UsedArea := the tree's UsedArea (0 without one); SheetArea := Format->Rect.Area() (0 without one).
  void Recompute();
  // UsedArea / SheetArea, or 0 when SheetArea is 0.
  long double FillRatio() const;
  long double TotalSheetArea() const { return SheetArea * Count; }
  long double TotalUsedArea() const { return UsedArea * Count; }
  // Height / width of the whole sheet. REQUIRES: a format of nonzero size.
  long double AspectRatio() const;
  // (Root->UsedWidth(), Root->UsedHeight()), or 0 x 0 without a tree: the used size of the sheet.
  FormatRectangle UsedRect() const;
  // How many times the pattern can be repeated: for each, the input quantity and, for every piece
  // format with m rests here, its quantity / m (truncated), at least 0. The paper's own share is
  // given back while counting, so the limits do not depend on Count. All 0 without a format.
  PaperCountLimits CountLimits();

  // Fills a fresh tree at random on input (not owned). Answers kGenerated (0), kBelowThreshold (1),
  // kNothingFits (2) or, once stop_requested (may be empty; asked as PaperRest::Fill says) has
  // answered true, kStopped (3). In every case Count is 0 and the quantities of all formats are
  // exactly what they were before the call. REQUIRES: container holds output formats.
  std::int32_t Generate(RandomGenerator& generator, InFormat* input, FormatContainer& container,
                        const SheetGenerationParams& params, const std::function<bool()>& stop_requested = {});
  // The same over a vector of output formats (a container is built for the call).
  std::int32_t Generate(RandomGenerator& generator, InFormat* input, const FormatVector& outputs,
                        const SheetGenerationParams& params, const std::function<bool()>& stop_requested = {});

  // Cuts := the tree's records (one empty record without a tree), Count, Format := Format->Source.
  ShortPaperDescription Describe() const;
  // Clear, then rebuild from description with fresh formats from the sources (remaining-quantity
  // form, owned). Count is assigned without consuming anything. A Format that names no source, or
  // whose source gives no input format, leaves the paper without format and tree. The tree is
  // split with the current cut width; pieces may then overhang their rests, and a remainder left
  // with no room holds nothing (see UnfitPieces.h).
  // REQUIRES: every nonzero reference in description names a live FormatSource (remap the numbers
  // of a file back first).
  void Rebuild(const ShortPaperDescription& description);

  // "Quantity: 3; Input format: 1000 X 500; Used format: 600 X 400; Off-cuts: 52%;" in the current
  // language; the count part only when Count is not 0, the off-cuts part only with a tree. When
  // pieces do not fit (CountUnfitPieces), the used format is left out and the off-cuts read
  // "— (Pieces do not fit: n)".
  std::string Text() const;
  // Draws the sheet outline with a doubled pen and the placed pieces, scaled to fit width x height
  // pixels at (left, top). REQUIRES: a format of nonzero size.
  void Draw(Canvas& canvas, std::int32_t width, std::int32_t height, std::int32_t left, std::int32_t top) const;
};
