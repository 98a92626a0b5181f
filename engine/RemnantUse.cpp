/*
 * Sums the sheets and area a scheme takes from remnant stock, and words the result for display.
 */
#include "engine/RemnantUse.h"

#include <algorithm>

#include "engine/MultiLanguageSupport.h"
#include "engine/NumberTexts.h"
#include "engine/Paper.h"
#include "engine/Scheme.h"

RemnantUse RemnantUseOf(const Scheme& scheme) {
  RemnantUse use;
  for (const std::unique_ptr<Paper>& paper : scheme.Papers) {
    if (paper->Format == nullptr || !paper->Format->Remnant) continue;
    // A negative count adds nothing instead of lowering the totals; a count of 2 on 600 x 450
    // stock adds 540000.
    const std::int64_t count = std::max(0, paper->Count);
    use.Sheets += count;
    use.Area += paper->Format->Rect.Area() * count;
  }
  return use;
}

std::string RemnantUseText(const RemnantUse& use) {
  return Translate("Remnants used") + ": " + std::to_string(use.Sheets) + ", " + Translate("area") + ": " +
         AreaText(use.Area);
}
