/*
 * Lays out collected statistics as rows of text. Both tables take the same path: a header, then
 * for each format the record found by its Source, a row of cells, and running sums of area that
 * become the last row. The statistics are only read, so they must be collected before either table
 * is built.
 */
#include "report/StatisticsTables.h"

#include <cassert>

#include "engine/MultiLanguageSupport.h"
#include "engine/NumberTexts.h"

namespace {

// The record of a format's source, or the start values for a format the statistics never met.
template <typename Record>
Record RecordOf(const std::map<const FormatSource*, Record>& statistics, const GeneralFormat& format) {
  // The key is a pointer, so a format finds its record only if its Source is the very object the
  // statistics were keyed by.
  const auto found = statistics.find(format.Source);
  return found == statistics.end() ? Record{} : found->second;
}

}  // namespace

TextTable InputStatisticsTable(const FormatVector& inputs, const InFormatInfoMap& statistics) {
  TextTable table;
  table.push_back({Translate("Input format"), Translate("Quantity"), Translate("Used quantity"),
                   Translate("Used format"), Translate("Off-cuts")});
  long double total_area = 0;
  long double used_area = 0;
  for (const GeneralFormat* format : inputs) {
    const InFormatInfo record = RecordOf(statistics, *format);
    // Starts as five empty texts, so skipped cells still exist and the row keeps the header's
    // width.
    std::vector<std::string> row(kStatisticsColumns);
    row[0] = format->Rect.Text();
    row[1] = std::to_string(format->Quantity);
    // An unused format's range would read the start values, "100 - 0%".
    if (record.UsedQuantity != 0) {
      row[2] = std::to_string(record.UsedQuantity);
      // Pieces that overhang their sheet would make the used format larger than the board.
      row[3] = record.UnfitPieces > 0 ? Translate("Pieces do not fit") + ": " + std::to_string(record.UnfitPieces)
                                      : record.UsedFormat.Text();
      row[4] = record.FillRatios.OffcutsText();
    }
    table.push_back(std::move(row));
    total_area += format->TotalArea();
    // Adds the sheet's area once per sheet used: 2500 x 1250 used 3 times adds 9375000, and an
    // unused format adds 0.
    used_area += format->Rect.Area() * record.UsedQuantity;
  }
  table.push_back({Translate("Area"), AreaText(total_area), AreaText(used_area), "", ""});
  return table;
}

TextTable OutputStatisticsTable(const FormatVector& outputs, const OutFormatInfoMap& statistics) {
  TextTable table;
  table.push_back({Translate("Output format"), Translate("Rotate"), Translate("Quantity"),
                   Translate("Cut quantity"), Translate("Off-cuts")});
  long double total_area = 0;
  long double cut_area = 0;
  for (const GeneralFormat* general : outputs) {
    // The cast below does not check the type itself, so outputs must hold nothing but OutFormat
    // objects.
    assert(dynamic_cast<const OutFormat*>(general) != nullptr);
    const auto& format = static_cast<const OutFormat&>(*general);
    const OutFormatInfo record = RecordOf(statistics, format);
    std::vector<std::string> row(kStatisticsColumns);
    row[0] = format.Rect.Text();
    row[1] = Translate(format.Rotatable ? "yes" : "no");
    row[2] = format.QuantityText();
    // Either count fills the cells: with 0 cut and 2 not cut the row still shows its figures,
    // while cut_area gains nothing.
    if (record.CutQuantity != 0 || record.NotCutQuantity != 0) {
      row[3] = CutQuantityText(record);
      row[4] = record.FillRatios.OffcutsText();
    }
    table.push_back(std::move(row));
    total_area += format.TotalArea();
    cut_area += format.Rect.Area() * record.CutQuantity;
  }
  // The empty second cell keeps the areas under the two quantity columns.
  table.push_back({Translate("Area"), "", AreaText(total_area), AreaText(cut_area), ""});
  return table;
}
