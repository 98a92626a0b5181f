// LowerBound: a proven lower bound on the stock a complete plan of the job uses, to show beside the
// plans (docs/lower-bound.md). Two bounds, the larger one kept:
// - the area bound: the required piece area fits in the sheets' usable areas;
// - the relaxation bound: any nonnegative piece values y give stock area >= sum d_i y_i /
//   max_s (V_s(y) / A_s), where V_s(y) is the best value of one sheet of stock s in the program's
//   family of cut trees (a RestValueTable) and A_s its whole area. The values are the duals of the
//   cutting-stock relaxation, scaled to integers so that every sum in the table is exact, and the
//   quotient is taken in 128-bit integers and rounded toward the safe side.
// Under saw rules the relaxation and its table follow them (RestValueTable), all but the least waste
// strip: the table's V_s is then the best of a family that holds every sheet keeping the rules, at
// least their best, and the bound stays valid. The relaxation of the job without rules is solved first
// (the rules only narrow the family, so it bounds the job too, and its tables are smaller); the
// relaxation of the rules has the time left, and the larger bound is kept.
// The bound ignores how much stock is on hand (it stays valid). It is not given with remnants in
// the stock or a required piece that fits no sheet.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

#include "search/optimizer/PackingInstance.h"

struct LowerBound {
  enum class Kind {
    None,        // no bound: nothing required, remnants, or a required piece fits no stock
    Area,        // the area bound alone (no table for the job, or no relaxation within the time)
    Relaxation,  // the larger of the area bound and the relaxation bound
  };
  Kind Source = Kind::None;
  // Whether the relaxation reached its optimum within the time; the bound holds either way.
  bool Converged = true;
  // Every stock type has the same size: Sheets is a bound on the number of sheets.
  bool OneSize = false;
  std::int64_t Sheets = 0;
  // A bound on the whole stock area of the sheets cut (edge trims included), rounded down.
  std::int64_t StockArea = 0;
  // Off-cuts in hundredths of a percent, rounded down; only when every piece has its least number
  // equal to its most (no extras can lower the off-cuts).
  std::optional<std::int64_t> OffcutHundredths;
};

// The exact relaxation bound for the piece values given (one per piece type; negative ones count
// as 0): the stock area, rounded down, and the sheets when all stock types have one size. None
// when the table cannot be built or a required piece fits no stock. follow_rules: the table
// follows the job's saw rules (a stronger bound); without, it is that of the job without rules.
struct ValueBound {
  std::int64_t StockArea = 0;
  std::int64_t Sheets = 0;
};
std::optional<ValueBound> RelaxationBoundOf(const PackingInstance& instance, const std::vector<double>& values,
                                            bool follow_rules = true);

// The area bound alone; none as for LowerBoundOf.
std::optional<ValueBound> AreaBoundOf(const PackingInstance& instance);

// The bound of the job: the relaxation is solved for at most time_cap, or until *cancel (when
// given) is set; the bound reached so far is answered either way.
LowerBound LowerBoundOf(const PackingInstance& instance, std::chrono::milliseconds time_cap,
                        const std::atomic<bool>* cancel = nullptr);
