// CuttingStockLp: the linear relaxation of the job as a cutting-stock problem: how many sheets (a
// real number) to cut to each sheet pattern so that every required piece is cut and the stock area
// is least. Solved by column generation: a small revised simplex over the patterns found so far,
// and new patterns priced by a RestValueTable with the simplex's dual values as piece values. The
// duals are what each piece is really worth in stock area, which the plan builder uses as piece
// values; the solution's whole sheets give a plan its backbone. Under saw rules the pricing tables
// follow them, so the patterns are sheets the saw can cut.
//
// The relaxation ignores how much stock is on hand; the plan builder keeps to it.
#pragma once

#include <atomic>
#include <cstdint>
#include <utility>
#include <vector>

#include "search/optimizer/CutPlan.h"
#include "search/optimizer/PackingInstance.h"
#include "search/optimizer/RestValueTable.h"

// How far CuttingStockLp::Solve may go besides its rounds: pivots per row of the relaxation
// (degenerate pivots can take many), and placements the pricing tables may try in all. The defaults
// keep a job with large tables quick to reach its plans; past them the relaxation keeps what it has.
struct CuttingStockLimits {
  std::int64_t PivotsPerRow = 50;
  std::int64_t Work = 200'000'000;
  // The patterns keep the job's saw rules (the pricing tables follow them); without, the
  // relaxation is the one of the job without rules (a relaxation of the job all the same).
  bool FollowRules = true;
};

class CuttingStockLp {
 public:
  struct Pattern {
    std::int32_t Stock = 0;
    PlannedCuts Cuts;
    std::vector<std::int32_t> Pieces;  // per piece type
    double Cost = 0;                   // the sheet's whole area
    // Whether the pattern keeps the job's saw rules (a table under rules may break the least
    // waste strip, which it leaves to the packer); such a pattern prices the relaxation but is
    // never cut.
    bool KeepsRules = true;
  };
  struct Use {
    const Pattern* Of = nullptr;
    double Sheets = 0;
  };

  // The most rows (required piece types) the relaxation takes on: its basis inverse is dense, of
  // rows x rows doubles (32 MB here), in every worker. A larger job goes without the relaxation.
  static constexpr std::int64_t kMaxRows = 2000;

  explicit CuttingStockLp(const PackingInstance& instance);

  // Whether a relaxation whose tables each try table_work placements (RestValueTable::LastWork)
  // is likely to converge within limits: tables under a stage limit are large, and a relaxation
  // prices some tens of them.
  static bool Affordable(std::int64_t table_work, const CuttingStockLimits& limits = {}) {
    constexpr std::int64_t kTablesToConverge = 30;
    return table_work >= 0 && table_work <= limits.Work / kTablesToConverge;
  }

  // Bytes of the basis inverse of a relaxation with rows rows.
  static constexpr std::int64_t BasisBytes(std::int64_t rows) { return rows * rows * static_cast<std::int64_t>(sizeof(double)); }

  // Column generation until no pattern improves the relaxation, at most max_rounds patterns priced,
  // or *stop. Answers whether a solution (maybe not optimal) exists: none with more than kMaxRows
  // required piece types, or when *stop comes before the first basis. stocks: the stock types the
  // patterns may use.
  bool Solve(const std::vector<std::int32_t>& stocks, std::int32_t max_rounds, const std::atomic<bool>* stop,
             const CuttingStockLimits& limits = {});
  // Area each piece type is worth (0 for types that are not required or fit no stock).
  const std::vector<double>& Duals() const { return duals_; }
  // The patterns with a positive number of sheets.
  std::vector<Use> Solution() const;
  // Stock area of the relaxation (a lower bound on any plan's area, up to rounding).
  double Objective() const;
  // Patterns the next Solve knows from the start besides its first basis (columns of an earlier
  // relaxation of the same job, sheets of good plans): the simplex prices them before any new one,
  // which shortens the column generation. Those on stock types Solve may not use are left out.
  void SetKnownPatterns(std::vector<Pattern> patterns) { known_ = std::move(patterns); }
  // Every pattern the last Solve priced or knew, with or without sheets.
  const std::vector<Pattern>& Patterns() const { return patterns_; }
  // Whether the last Solve ended because no new pattern improved the relaxation (the duals are
  // then optimal up to the tolerances), not on a limit or a stop.
  bool Converged() const { return converged_; }

 private:
  static constexpr std::int64_t kNoTable = -2;
  bool AddPattern(std::int32_t stock, const RestValueTable& table, double& value);
  // The known pattern of type alone on one of stocks that costs least per piece, -1 for none.
  std::int64_t KnownSingleType(std::size_t type, const std::vector<std::int32_t>& stocks) const;
  // Adds the sheet of one of stocks filled with type alone that costs least per piece (its table
  // following the rules when follow_rules); answers its index, -1 when type fits no stock,
  // kNoTable when the table could not be built or *stop came first.
  std::int64_t SingleTypePattern(std::size_t type, const std::vector<std::int32_t>& stocks, bool follow_rules,
                                 const std::atomic<bool>* stop);
  void ComputeDuals();
  // Brings the column of least reduced cost among the known patterns and the surplus columns into
  // the basis; false when none has a negative one.
  bool PriceAndPivot();
  bool Pivot(std::size_t entering_column, bool surplus, std::size_t surplus_row);

  const PackingInstance& instance_;
  std::vector<std::int32_t> row_of_;   // piece type -> row, -1 when not a row
  std::vector<std::int32_t> type_of_;  // row -> piece type
  std::vector<double> demand_;
  std::vector<Pattern> patterns_;
  // Basis: per row the pattern in it (>= 0) or the surplus column of row (-1 - row).
  std::vector<std::int64_t> basis_;
  std::vector<double> inverse_;  // rows x rows, row-major
  std::vector<double> values_;   // basic variables
  std::vector<double> duals_;    // per piece type
  std::vector<double> row_duals_;
  double largest_cost_ = 1;
  bool converged_ = false;
  RestValueTable table_;
  std::vector<Pattern> known_;
};
