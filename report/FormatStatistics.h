// FormatStatistics: the figures by which a scheme or a single sheet is judged, per format of the
// document: how many sheets of each input format and pieces of each output format it uses, the
// range of fill ratios of the sheets involved, and the size that pieces occupy on the sheets.
// The information window, the printout and the statistics tables read these records; none of them
// computes figures of its own.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "engine/FormatRectangle.h"
#include "engine/FormatSource.h"

class Paper;
class Scheme;

// The lowest and highest fill ratio of the sheets that take part in one record. The start values
// (1, 0) stand for "no sheet yet": any first sheet replaces both.
struct FillRatioRange {
  long double Min = 1;
  long double Max = 0;
  // A sheet with pieces that do not fit took part: its fill ratio counts pieces that cannot be
  // cut, so the range is no figure.
  bool IncludesUnfitSheet = false;

  // sheet_unfit: the sheet holds pieces that do not fit.
  void TakeIn(long double fill_ratio, bool sheet_unfit = false);
  // The off-cuts of the best sheet, " - ", those of the worst, "%": "3,5 - 12%"; "—" when a sheet
  // with pieces that do not fit took part. Meant for a record that some sheet has taken part in;
  // the start values would read "100 - 0%".
  std::string OffcutsText() const;
};

// Statistics of one output format.
struct OutFormatInfo {
  // Pieces of this format cut, counting every copy of a sheet. 64 bits: a sheet count near 2^31
  // times a few pieces per sheet passes the 32-bit range, and a file below 2 GiB cannot hold
  // enough records to pass this one.
  // Only pieces that fit where their sheet puts them are cut.
  std::int64_t CutQuantity = 0;
  // Pieces of this format that lie on a sheet but do not fit there (PieceFits), every copy of the
  // sheet counted: they are not cut.
  std::int64_t NotCutQuantity = 0;
  // Fill ratios of the sheets that hold the format; a sheet counts once however often it is cut.
  FillRatioRange FillRatios;
};

// "8", or "8 (not cut: 4)" in the current language when some pieces of the format are not cut.
std::string CutQuantityText(const OutFormatInfo& record);

// Statistics of one input format.
struct InFormatInfo {
  // Sheets of this format used, counting every copy of a sheet (64 bits, as CutQuantity).
  std::int64_t UsedQuantity = 0;
  // Fill ratios of those sheets; a sheet counts once however often it is cut.
  FillRatioRange FillRatios;
  // The largest width and, separately, the largest height that pieces occupy on any of those
  // sheets; 0 x 0 while no sheet of the format holds a piece. Sheets with pieces that do not fit
  // are left out: their pieces overhang the board, and the size would read larger than the sheet.
  FormatRectangle UsedFormat;
  // Pieces that do not fit where their sheet's cut tree puts them (CountUnfitPieces with the
  // current cut width), summed over the sheets of this format; a sheet counts once however often
  // it is cut, as the warnings before saving and printing count them.
  std::int64_t UnfitPieces = 0;
};

// Records are keyed by the format's source, not by the format object, so formats built at
// different times from the same panel share one record. A key that is looked up with operator[]
// before anything was collected for it reads the start values.
using InFormatInfoMap = std::map<const FormatSource*, InFormatInfo>;
using OutFormatInfoMap = std::map<const FormatSource*, OutFormatInfo>;

// Adds one sheet pattern with Count k and fill ratio f: its input record takes k sheets and f; when
// it has a cut tree, the record takes in the pieces that do not fit, the used format grows to its
// UsedRect when all of them fit, and every placed piece adds k to its output record's cut quantity
// (or, when it does not fit, to its not-cut quantity), which takes f in. The ranges that a sheet
// with pieces that do not fit takes part in read "—". A paper without an input format adds nothing.
void CollectStatistics(const Paper& paper, InFormatInfoMap& inputs, OutFormatInfoMap& outputs);
// The sheet step for every paper of the scheme, in order.
void CollectStatistics(const Scheme& scheme, InFormatInfoMap& inputs, OutFormatInfoMap& outputs);
