/*
 * Lists the usable off-cuts sheet by sheet, then their totals over the scheme.
 */
#include "report/OffcutTable.h"

#include <algorithm>
#include <string>

#include "engine/MultiLanguageSupport.h"
#include "engine/Paper.h"
#include "engine/UsableOffcuts.h"

TextTable UsableOffcutsTable(const Scheme& scheme, const FormatRectangle& minimum, std::int32_t cut_width) {
  TextTable table;
  table.push_back(
      {Translate("Sheet"), Translate("Usable off-cut"), Translate("Per sheet"), Translate("Quantity")});
  if (!KeepsOffcuts(minimum)) return table;
  for (std::size_t index = 0; index < scheme.Papers.size(); ++index) {
    const Paper& paper = *scheme.Papers[index];
    // A negative count becomes 0, so the sheet's rows stay with quantity 0. In 64 bits, 3 off-cuts
    // on each of 4 copies give 12.
    const std::int64_t copies = std::max<std::int64_t>(paper.Count, 0);
    for (const OffcutCount& count : CountOffcutSizes(FindUsableOffcuts(paper, minimum, cut_width))) {
      table.push_back({std::to_string(index + 1), count.Size.Text(), std::to_string(count.Count),
                       std::to_string(count.Count * copies)});
    }
  }
  // Totals are counted afresh from the scheme, not summed from the rows above, so both calls need
  // the same minimum and cut_width to agree.
  for (const OffcutCount& total : SchemeUsableOffcuts(scheme, minimum, cut_width)) {
    table.push_back({Translate("Total"), total.Size.Text(), "", std::to_string(total.Count)});
  }
  return table;
}
