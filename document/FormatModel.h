// FormatModel, InFormatModel and OutFormatModel: what a format panel of the main window holds,
// without the panel. The command-line tool uses them as its formats, and the windows' panels use
// them as their model. Each model is the FormatSource of the formats it builds, so it is the
// identity that descriptions of the main scheme refer to.
//
// A model keeps two numbers for each quantity: the total the user entered, which is saved, and
// what remains after the main scheme has taken its sheets and pieces, which is shown and searched.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/FormatRectangle.h"
#include "engine/FormatSource.h"
#include "engine/GeneralFormat.h"

class FormatModel : public FormatSource {
 public:
  FormatRectangle Rect;
  std::int32_t TotalQuantity = 1;
  std::int32_t RemainingQuantity = 1;
  bool Selected = false;

  virtual ~FormatModel() = default;

  // Takes n sheets or pieces from what remains (a negative n gives them back) and returns how
  // many were taken.
  virtual std::int32_t ConsumeQuantity(std::int32_t n);
  // Takes all of n, even beyond what remains, and returns n (see StoredCount::Whole).
  std::int32_t ConsumeWhole(std::int32_t n) { return FormatModel::ConsumeQuantity(n); }
  // Shows format: sizes, quantities (total and remaining both := its Quantity) and the select
  // flag. Does nothing when format is of the other kind.
  virtual void LoadFormat(const GeneralFormat& format) = 0;

  // Marks the model as being destroyed: from then on CreateFormat answers a default format with
  // no source, so that whatever rebuilds from it drops the model's pieces.
  void SetGoingAway() { going_away_ = true; }
  bool GoingAway() const { return going_away_; }

 protected:
  // The shared part of CreateFormat.
  GeneralFormat General(bool use_totals) const;
  void LoadGeneral(const GeneralFormat& format);

 private:
  bool going_away_ = false;
};

// How a sheet loaded from a description takes its stored count from its stock. A file the user
// opens gives a sheet no more than its stock has left (UpToStock). The document's own state given
// back by undo or redo takes the count whole (Whole): the user may have typed a stock quantity
// below what the main scheme uses, and the stock's negative remainder is part of that state.
enum class StoredCount { UpToStock, Whole };

// How many of n sheets requested a stock format can give when remaining are left: no more than
// remain, and none while the quantity shown is negative (the user may type one). A negative n,
// sheets given back, is taken whole, so that whatever was taken comes back exactly.
std::int32_t SheetsToTake(std::int32_t n, std::int32_t remaining);

// A stock sheet on hand.
class InFormatModel final : public FormatModel {
 public:
  std::int32_t EdgeTrim = 0;
  // An off-cut of an earlier job put back on the rack (InFormat::Remnant); saved with the document.
  bool Remnant = false;

  // Takes t = SheetsToTake(n, remaining) and returns it.
  std::int32_t ConsumeQuantity(std::int32_t n) override;
  // An InFormat owned by the caller.
  std::unique_ptr<GeneralFormat> CreateFormat(bool use_totals) const override;
  void LoadFormat(const GeneralFormat& format) override;
};

// A piece wanted, with a minimal and a maximal quantity beside the normal one.
class OutFormatModel final : public FormatModel {
 public:
  std::int32_t TotalMinQuantity = 1;
  std::int32_t RemainingMinQuantity = 1;
  std::int32_t TotalMaxQuantity = 1;
  std::int32_t RemainingMaxQuantity = 1;
  bool Rotatable = true;
  // The piece's name, empty for none (see engine/PieceLabel.h); saved with the document.
  std::string Label;

  // Takes all of n from the normal, minimal and maximal remaining quantities, which may go below
  // zero; returns n.
  std::int32_t ConsumeQuantity(std::int32_t n) override;
  // An OutFormat owned by the caller.
  std::unique_ptr<GeneralFormat> CreateFormat(bool use_totals) const override;
  void LoadFormat(const GeneralFormat& format) override;
};
