// PackingInstance: the job the optimizer plans, copied once out of the format objects of a run
// into plain arrays: the piece types with the numbers to cut, the stock types with what is on hand,
// and the cut width taken at the start. It never changes while workers read it, so any number of
// threads may share one.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/FormatVector.h"
#include "engine/SawRules.h"
#include "engine/SchemeGenerationParams.h"
#include "engine/Serialize.h"

struct PieceType {
  std::int32_t Width = 0;
  std::int32_t Height = 0;
  std::int64_t Area = 0;
  bool Rotatable = false;
  // May stand in the root rest of a sheet (the first piece of a sheet is always a selected one).
  bool Selected = true;
  // Pieces that must be cut (the normal quantity); 0 for pieces that only fill gaps.
  std::int32_t Demand = 0;
  // Pieces that may be cut at most; at least Demand. Above Demand only with post-processing or for
  // nonselected pieces, which fill gaps.
  std::int32_t Maximum = 0;
  // The source of the output format, as the cut records name it.
  ObjectReference Source = 0;
  // Position of the output format in the vector the instance was built from.
  std::int32_t FormatIndex = 0;
};

struct StockType {
  // The usable area: the sheet less its edge trim on the right and at the bottom.
  std::int32_t UsableWidth = 0;
  std::int32_t UsableHeight = 0;
  // The whole sheet, edge trim included: what the off-cuts are measured against.
  std::int64_t SheetArea = 0;
  // Sheets on hand.
  std::int32_t Available = 0;
  // Selected stock is cut first; nonselected stock only once no selected sheet is left.
  bool Selected = true;
  // An off-cut of an earlier job: its area costs nothing, so plans cut from it before full sheets.
  bool Remnant = false;
  ObjectReference Source = 0;
  std::int32_t FormatIndex = 0;
};

class PackingInstance {
 public:
  // Reads the formats (InFormats in inputs, OutFormats in outputs) as they are now: pieces and stock
  // with a quantity above 0 that the settings let take part. cut_width is the kerf of every cut;
  // every sheet planned keeps rules.
  PackingInstance(const FormatVector& inputs, const FormatVector& outputs, const SchemeGenerationParams& params,
                  std::int32_t cut_width, const SawRules& rules = {});
  // Plain construction for tests and tools.
  PackingInstance(std::vector<PieceType> pieces, std::vector<StockType> stocks, std::int32_t cut_width,
                  const SawRules& rules = {});

  const std::vector<PieceType>& Pieces() const { return pieces_; }
  const std::vector<StockType>& Stocks() const { return stocks_; }
  std::int32_t CutWidth() const { return cut_width_; }
  const SawRules& Rules() const { return rules_; }
  // Sum of Demand x Area: the piece area a complete plan cuts (before extras).
  std::int64_t DemandArea() const { return demand_area_; }
  // Whether some piece must be cut and some sheet is on hand.
  bool HasWork() const;
  // Whether some stock type is a remnant: plans are then ranked by their full-sheet area first.
  bool HasRemnants() const { return has_remnants_; }

 private:
  void Summarize();

  std::vector<PieceType> pieces_;
  std::vector<StockType> stocks_;
  std::int32_t cut_width_ = 0;
  SawRules rules_;
  std::int64_t demand_area_ = 0;
  bool has_remnants_ = false;
};
