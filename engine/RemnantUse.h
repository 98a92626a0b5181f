// RemnantUse: how much of a scheme is cut from remnants (off-cuts of earlier jobs put back as
// stock), shown beside a found scheme so that the user sees the rack being used up.
#pragma once

#include <cstdint>
#include <string>

class Scheme;

struct RemnantUse {
  // Remnant sheets cut (the papers' counts).
  std::int64_t Sheets = 0;
  // Their whole area, edge trims included.
  long double Area = 0;
};

// The papers of scheme whose stock is a remnant.
RemnantUse RemnantUseOf(const Scheme& scheme);

// "Remnants used: 2, area: 540000" in the current language.
std::string RemnantUseText(const RemnantUse& use);
