/*
 * Works out which off-cuts of a main scheme are worth keeping and merges them into a list of stock
 * formats. The first function rebuilds the sheets to measure them, and the second takes its counts
 * and raises or appends remnant formats.
 */
#include "document/RemnantStock.h"

#include <algorithm>
#include <limits>

#include "engine/GeneralFormat.h"
#include "engine/Scheme.h"

std::vector<OffcutCount> MainSchemeOffcuts(const ShortSchemeDescription& main_scheme,
                                           const FormatRectangle& keep_offcuts_from, std::int32_t cut_width) {
  if (!KeepsOffcuts(keep_offcuts_from)) return {};
  Scheme scheme;
  scheme.Rebuild(main_scheme);
  return SchemeUsableOffcuts(scheme, keep_offcuts_from, cut_width);
}

void AddRemnantStock(OwnedFormatVector& inputs, const std::vector<OffcutCount>& offcuts) {
  constexpr std::int64_t kMaxQuantity = std::numeric_limits<std::int32_t>::max();
  for (const OffcutCount& offcut : offcuts) {
    // Looked up again in each pass, so a remnant appended for one off-cut can be matched by a
    // later one of the same size.
    FormatVector& formats = inputs.Formats();
    const auto same = std::find_if(formats.begin(), formats.end(), [&offcut](const GeneralFormat* format) {
      const auto* sheet = dynamic_cast<const InFormat*>(format);
      return sheet != nullptr && sheet->Remnant && sheet->EdgeTrim == 0 && sheet->Rect == offcut.Size;
    });
    // The sum is made in 64 bits before clamping: 2147483647 + 5 stays at 2147483647 instead of
    // wrapping.
    if (same != formats.end()) {
      (*same)->Quantity = static_cast<std::int32_t>(
          std::clamp<std::int64_t>((*same)->Quantity + offcut.Count, 0, kMaxQuantity));
      continue;
    }
    auto remnant = std::make_unique<InFormat>(
        GeneralFormat(offcut.Size, static_cast<std::int32_t>(std::min(offcut.Count, kMaxQuantity)), true,
                      nullptr),
        0);
    remnant->Remnant = true;
    inputs.Add(std::move(remnant));
  }
}
