#include "search/optimizer/LowerBound.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <limits>
#include <mutex>
#include <thread>

#include "search/optimizer/CuttingStockLp.h"
#include "search/optimizer/RestValueTable.h"

namespace {

__extension__ typedef __int128 Wide;

// Integers up to this are exact in a double, and so are sums that stay within it.
constexpr double kExactLimit = 9007199254740992.0;  // 2^53
// The scaled demand value sum d_i y_i stays below this, so that its products with sheet areas
// (below 2^63) fit a 128-bit integer.
constexpr double kDemandValueLimit = 18446744073709551616.0;  // 2^64
// Patterns the bound's relaxation may price; the time cap ends it sooner on large jobs.
constexpr std::int32_t kMaxRounds = 100000;
// How often the relaxation's watch looks at the cancel request.
constexpr std::chrono::milliseconds kCancelInterval{10};

bool Fits(const PieceType& piece, const StockType& stock) {
  const bool straight = piece.Width <= stock.UsableWidth && piece.Height <= stock.UsableHeight;
  const bool turned =
      piece.Rotatable && piece.Height <= stock.UsableWidth && piece.Width <= stock.UsableHeight;
  return straight || turned;
}

// Whether a bound can be given at all: something required, no remnants, every required piece fits
// some stock.
bool Boundable(const PackingInstance& instance) {
  if (instance.HasRemnants() || instance.Stocks().empty()) return false;
  bool required = false;
  for (const PieceType& piece : instance.Pieces()) {
    if (piece.Demand <= 0) continue;
    required = true;
    const auto& stocks = instance.Stocks();
    if (std::none_of(stocks.begin(), stocks.end(), [&piece](const StockType& s) { return Fits(piece, s); })) {
      return false;
    }
  }
  return required;
}

bool OneSize(const PackingInstance& instance) {
  const StockType& first = instance.Stocks().front();
  return std::all_of(instance.Stocks().begin(), instance.Stocks().end(), [&first](const StockType& s) {
    return s.UsableWidth == first.UsableWidth && s.UsableHeight == first.UsableHeight &&
           s.SheetArea == first.SheetArea;
  });
}

// Quotients of nonnegative numbers, held to the 64-bit range: a quotient beyond it (a stock that
// holds almost nothing of value) is never the least one that the bound takes, and lowering it keeps
// every bound valid.
std::int64_t Narrow(Wide value) {
  return value > std::numeric_limits<std::int64_t>::max() ? std::numeric_limits<std::int64_t>::max()
                                                          : static_cast<std::int64_t>(value);
}
std::int64_t FloorDivide(Wide numerator, Wide denominator) {
  return Narrow(numerator / denominator);
}
std::int64_t CeilDivide(Wide numerator, Wide denominator) {
  return Narrow((numerator + denominator - 1) / denominator);
}

// The values scaled to integers (as doubles) so that any set of pieces that fits without overlap in
// a rest of at most extent_area is worth at most 2^53, and the demand value at most 2^64: then the
// table's sums are exact. Empty when no required piece has a positive value.
std::vector<double> IntegerValues(const PackingInstance& instance, const std::vector<double>& values,
                                  std::int64_t extent_area) {
  const auto& pieces = instance.Pieces();
  double densest = 0;   // largest value per unit of area
  double demanded = 0;  // sum d_i y_i
  for (std::size_t type = 0; type < pieces.size(); ++type) {
    const double value = values[type] > 0 ? values[type] : 0;  // also takes NaN to 0
    if (value == 0) continue;
    densest = std::max(densest, value / static_cast<double>(pieces[type].Area));
    demanded += value * pieces[type].Demand;
  }
  if (densest == 0 || demanded == 0) return {};
  // A margin below the limits for the roundings of the scale itself; the limits are checked
  // exactly afterwards.
  const double scale =
      std::min(kExactLimit / (densest * static_cast<double>(extent_area)), kDemandValueLimit / demanded) *
      0.999;
  std::vector<double> scaled(pieces.size(), 0);
  for (std::size_t type = 0; type < pieces.size(); ++type) {
    const double value = values[type] > 0 ? values[type] : 0;
    scaled[type] = std::floor(value * scale);
  }
  return scaled;
}

// Whether the scaled values keep the table's sums and the demand value within their limits,
// checked in integers: y_i x extent_area <= 2^53 x a_i bounds any non-overlapping set by 2^53.
bool WithinLimits(const PackingInstance& instance, const std::vector<double>& scaled,
                  std::int64_t extent_area, Wide& demand_value) {
  const Wide exact_limit = Wide{1} << 53;
  demand_value = 0;
  for (std::size_t type = 0; type < scaled.size(); ++type) {
    if (scaled[type] > kExactLimit) return false;
    const auto value = static_cast<std::int64_t>(scaled[type]);
    const PieceType& piece = instance.Pieces()[type];
    if (Wide{value} * extent_area > exact_limit * piece.Area) return false;
    demand_value += Wide{value} * piece.Demand;
  }
  return demand_value <= (Wide{1} << 64);
}

}  // namespace

std::optional<ValueBound> AreaBoundOf(const PackingInstance& instance) {
  if (!Boundable(instance)) return std::nullopt;
  const Wide piece_area = instance.DemandArea();
  ValueBound bound;
  bound.StockArea = std::numeric_limits<std::int64_t>::max();
  // sum d_i a_i <= sum over the sheets cut of their usable areas U_s, so the stock area is at
  // least the piece area times the least A_s / U_s.
  for (const StockType& stock : instance.Stocks()) {
    const Wide usable = Wide{stock.UsableWidth} * stock.UsableHeight;
    bound.StockArea = std::min(bound.StockArea, FloorDivide(piece_area * stock.SheetArea, usable));
  }
  if (OneSize(instance)) {
    const StockType& stock = instance.Stocks().front();
    bound.Sheets = CeilDivide(piece_area, Wide{stock.UsableWidth} * stock.UsableHeight);
    bound.StockArea = std::max(bound.StockArea, Narrow(Wide{bound.Sheets} * stock.SheetArea));
  }
  return bound;
}

std::optional<ValueBound> RelaxationBoundOf(const PackingInstance& instance, const std::vector<double>& values,
                                            bool follow_rules) {
  if (!Boundable(instance)) return std::nullopt;
  // The table spans the largest usable width and height of the stock types.
  std::int64_t extent_width = 0;
  std::int64_t extent_height = 0;
  for (const StockType& stock : instance.Stocks()) {
    extent_width = std::max<std::int64_t>(extent_width, stock.UsableWidth);
    extent_height = std::max<std::int64_t>(extent_height, stock.UsableHeight);
  }
  const std::int64_t extent_area = extent_width * extent_height;
  const std::vector<double> scaled = IntegerValues(instance, values, extent_area);
  ValueBound bound;
  if (scaled.empty()) return bound;  // all values 0: the bound says nothing beyond 0
  Wide demand_value = 0;
  if (!WithinLimits(instance, scaled, extent_area, demand_value)) return std::nullopt;
  // Every piece type takes part, the worthless ones too: a piece of value 0 may still hold a
  // tree's shape together, and the table's maximum must cover every tree the packer can build.
  // Under saw rules the table follows them but for the least waste strip: its value of a sheet is
  // that of a family that holds every sheet keeping the rules, so it is at least theirs; without
  // rules it is the value of the whole family, which holds them too.
  RestValueTable table;
  if (!table.Build(instance, scaled, std::vector<bool>(scaled.size(), true), follow_rules)) return std::nullopt;
  bound.StockArea = std::numeric_limits<std::int64_t>::max();
  bool any = false;
  for (const StockType& stock : instance.Stocks()) {
    const double value = table.ValueOf(stock.UsableWidth, stock.UsableHeight);
    if (value <= 0) continue;  // this stock holds nothing of value: its ratio is not the largest
    const auto sheet_value = static_cast<std::int64_t>(value);
    any = true;
    // min over s of D A_s / V_s = D / max over s of (V_s / A_s)
    bound.StockArea = std::min(bound.StockArea, FloorDivide(demand_value * stock.SheetArea, sheet_value));
    if (OneSize(instance)) bound.Sheets = CeilDivide(demand_value, sheet_value);
  }
  if (!any) return std::nullopt;  // cannot be: a required piece of value > 0 fits some stock
  if (bound.Sheets > 0) {
    bound.StockArea =
        std::max(bound.StockArea, Narrow(Wide{bound.Sheets} * instance.Stocks().front().SheetArea));
  }
  return bound;
}

namespace {

// The relaxation's duals within time_cap; empty when it has none.
std::vector<double> RelaxationValues(const PackingInstance& instance, std::chrono::milliseconds time_cap,
                                     const std::atomic<bool>* cancel, bool follow_rules, bool& converged) {
  std::vector<std::int32_t> stocks;
  for (std::size_t s = 0; s < instance.Stocks().size(); ++s) stocks.push_back(static_cast<std::int32_t>(s));
  std::atomic<bool> stop{false};
  std::mutex mutex;
  std::condition_variable solved;
  bool done = false;
  std::thread watch([&] {
    const auto deadline = std::chrono::steady_clock::now() + time_cap;
    std::unique_lock lock(mutex);
    while (!done) {
      const bool cancelled = cancel != nullptr && cancel->load();
      if (cancelled || std::chrono::steady_clock::now() >= deadline) {
        stop.store(true);
        return;
      }
      solved.wait_for(lock, kCancelInterval);
    }
  });
  CuttingStockLp lp(instance);
  // The time cap, not the optimizer's budgets, ends this relaxation: its duals only make a bound.
  const bool solved_any =
      lp.Solve(stocks, kMaxRounds, &stop, {.PivotsPerRow = 1000, .Work = INT64_MAX, .FollowRules = follow_rules});
  {
    std::lock_guard lock(mutex);
    done = true;
  }
  solved.notify_all();
  watch.join();
  converged = solved_any && lp.Converged();
  return solved_any ? lp.Duals() : std::vector<double>{};
}

}  // namespace

LowerBound LowerBoundOf(const PackingInstance& instance, std::chrono::milliseconds time_cap,
                        const std::atomic<bool>* cancel) {
  LowerBound result;
  const std::optional<ValueBound> area = AreaBoundOf(instance);
  if (!area) return result;
  result.Source = LowerBound::Kind::Area;
  result.OneSize = OneSize(instance);
  result.Sheets = area->Sheets;
  result.StockArea = area->StockArea;
  // Under saw rules the relaxation of the job without rules comes first: it bounds the job too and
  // is quick. The relaxation of the rules (larger tables) then has the time left where its tables
  // are small enough, and the larger bound is kept.
  const auto without_rules = {false};
  const auto both = {false, true};
  const auto deadline = std::chrono::steady_clock::now() + time_cap;
  for (const bool follow_rules : instance.Rules().IsDefault() ? without_rules : both) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0 || (cancel != nullptr && cancel->load())) break;
    // The relaxation of the rules only where its tables let it converge: it runs beside the
    // optimizer, and one cut short by the time is seldom stronger than the one without rules.
    const std::vector<bool> every_type(instance.Pieces().size(), true);
    if (follow_rules && !CuttingStockLp::Affordable(RestValueTable::WorkOf(instance, every_type, true))) break;
    bool converged = false;
    const std::vector<double> values = RelaxationValues(instance, left, cancel, follow_rules, converged);
    const std::optional<ValueBound> relaxation =
        values.empty() ? std::nullopt : RelaxationBoundOf(instance, values, follow_rules);
    if (!relaxation) continue;
    const bool first = result.Source != LowerBound::Kind::Relaxation;
    const bool stronger = relaxation->StockArea > result.StockArea || relaxation->Sheets > result.Sheets;
    result.Source = LowerBound::Kind::Relaxation;
    if (first || stronger) result.Converged = converged;
    result.Sheets = std::max(result.Sheets, relaxation->Sheets);
    result.StockArea = std::max(result.StockArea, relaxation->StockArea);
  }
  const auto& pieces = instance.Pieces();
  const bool fixed =
      std::all_of(pieces.begin(), pieces.end(), [](const PieceType& p) { return p.Demand == p.Maximum; });
  if (fixed && result.StockArea > 0) {
    // Off-cuts = 1 - piece area / stock area, least at the least stock area.
    const Wide waste = Wide{result.StockArea} - instance.DemandArea();
    result.OffcutHundredths = waste <= 0 ? 0 : FloorDivide(waste * 10000, result.StockArea);
  }
  return result;
}
