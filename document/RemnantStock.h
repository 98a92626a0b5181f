// RemnantStock: the usable off-cuts of a main scheme put back on the rack. "Save excesses" of the
// main window and of `trimora-cli excesses` both add them to the stock that is left, as stock
// formats marked Remnant, so that a later job can cut from them.
#pragma once

#include <cstdint>
#include <vector>

#include "document/OwnedFormatVector.h"
#include "engine/FormatRectangle.h"
#include "engine/ShortSchemeDescription.h"
#include "engine/UsableOffcuts.h"

// The usable off-cuts of main_scheme (references naming live sources), each sheet counted as often
// as it is cut; the sheets are rebuilt with the current cut width, which cut_width must equal.
// None when keep_offcuts_from is off.
std::vector<OffcutCount> MainSchemeOffcuts(const ShortSchemeDescription& main_scheme,
                                           const FormatRectangle& keep_offcuts_from, std::int32_t cut_width);

// Adds offcuts to inputs, the stock that is left: each size goes to the first input format that is
// a remnant of that size without edge trim, or becomes a new selected remnant format at the end
// (an off-cut lies inside the usable area, so it has no edge trim of its own). Counts beyond the
// 32-bit range stop at its top. REQUIRES: inputs holds input formats.
void AddRemnantStock(OwnedFormatVector& inputs, const std::vector<OffcutCount>& offcuts);
