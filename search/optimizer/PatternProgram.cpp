#include "search/optimizer/PatternProgram.h"

#include <CbcEventHandler.hpp>
#include <CbcModel.hpp>
#include <CbcSolver.hpp>
#include <CoinError.hpp>
#include <CoinPackedMatrix.hpp>
#include <OsiClpSolverInterface.hpp>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <mutex>
#include <string>

namespace {

// The solver's command-line front end sets up its presolve, cuts and heuristics, and keeps some of
// its settings in state of its own: one program at a time.
std::mutex solver_mutex;

// Ends the search as soon as the run stops.
class StopWatch : public CbcEventHandler {
 public:
  explicit StopWatch(const std::atomic<bool>* stop) : stop_(stop) {}
  CbcAction event(CbcEvent) override {
    return stop_ != nullptr && stop_->load(std::memory_order_relaxed) ? stop : noAction;
  }
  CbcEventHandler* clone() const override { return new StopWatch(*this); }

 private:
  const std::atomic<bool>* stop_;
};

int NoCallBack(CbcModel*, int) { return 0; }

}  // namespace

PatternProgram::PatternProgram(const PackingInstance& instance, const std::vector<CuttingStockLp::Pattern>& patterns)
    : instance_(instance), patterns_(patterns) {}

std::vector<PatternRecombiner::Take> PatternProgram::Cover(const std::vector<std::int32_t>& needed,
                                                           const std::vector<std::int32_t>& stock_left,
                                                           const std::vector<std::int32_t>& stocks,
                                                           std::int64_t budget, std::int64_t max_nodes) const {
  std::vector<PatternRecombiner::Take> takes;
  // Rows: one per piece type still needed, then one per stock type.
  std::vector<int> row_of_type(needed.size(), -1);
  std::vector<double> row_lower;
  std::vector<double> row_upper;
  for (std::size_t type = 0; type < needed.size(); ++type) {
    if (needed[type] <= 0) continue;
    row_of_type[type] = static_cast<int>(row_lower.size());
    row_lower.push_back(needed[type]);
    row_upper.push_back(COIN_DBL_MAX);
  }
  if (row_lower.empty()) return takes;
  std::vector<int> row_of_stock(stock_left.size(), -1);
  for (const std::int32_t stock : stocks) {
    row_of_stock[static_cast<std::size_t>(stock)] = static_cast<int>(row_lower.size());
    row_lower.push_back(0);
    row_upper.push_back(stock_left[static_cast<std::size_t>(stock)]);
  }

  // Columns: the patterns on those stocks that hold a piece still needed; a pattern is never cut
  // more often than its most wanted type needs.
  CoinPackedMatrix matrix(true, 0, 0);
  matrix.setDimensions(static_cast<int>(row_lower.size()), 0);
  std::vector<std::size_t> pattern_of_column;
  std::vector<double> cost;
  std::vector<double> column_upper;
  std::vector<int> rows;
  std::vector<double> counts;
  for (std::size_t index = 0; index < patterns_.size(); ++index) {
    const CuttingStockLp::Pattern& pattern = patterns_[index];
    const int stock_row = row_of_stock[static_cast<std::size_t>(pattern.Stock)];
    if (stock_row < 0 || !pattern.KeepsRules) continue;
    rows.clear();
    counts.clear();
    std::int32_t most = 0;
    for (std::size_t type = 0; type < needed.size(); ++type) {
      if (row_of_type[type] < 0 || pattern.Pieces[type] <= 0) continue;
      rows.push_back(row_of_type[type]);
      counts.push_back(pattern.Pieces[type]);
      most = std::max(most, (needed[type] + pattern.Pieces[type] - 1) / pattern.Pieces[type]);
    }
    if (rows.empty()) continue;
    rows.push_back(stock_row);
    counts.push_back(1);
    matrix.appendCol(static_cast<int>(rows.size()), rows.data(), counts.data());
    pattern_of_column.push_back(index);
    cost.push_back(static_cast<double>(instance_.Stocks()[static_cast<std::size_t>(pattern.Stock)].SheetArea));
    column_upper.push_back(std::min(most, stock_left[static_cast<std::size_t>(pattern.Stock)]));
  }
  if (pattern_of_column.empty()) return takes;
  const std::vector<double> column_lower(pattern_of_column.size(), 0.0);

  std::lock_guard lock(solver_mutex);
  OsiClpSolverInterface solver;
  solver.messageHandler()->setLogLevel(0);
  solver.loadProblem(matrix, column_lower.data(), column_upper.data(), cost.data(), row_lower.data(), row_upper.data());
  for (int column = 0; column < static_cast<int>(pattern_of_column.size()); ++column) solver.setInteger(column);

  CbcModel model(solver);
  CbcSolverUsefulData data;
  data.noPrinting_ = true;
  // The run's stop ends the search, never a signal: the program's own handlers stay as they are.
  data.useSignalHandler_ = false;
  CbcMain0(model, data);
  model.messageHandler()->setLogLevel(0);
  StopWatch watch(stop_);
  model.passInEventHandler(&watch);
  // Areas are whole numbers: a cover must save at least one unit to be better than the budget.
  const std::string cutoff = std::to_string(static_cast<double>(budget) - 0.5);
  const std::string nodes = std::to_string(max_nodes);
  // No cuts and no presolve: the rows are few and the patterns' counts small, so both cost more
  // than they prune, and the search at the nodes, with its rounding and diving, finds the covers.
  // Small programs would otherwise be searched to the end by a fast search below the node limit,
  // which no limit bounds; it is switched off so that the nodes bound the work.
  const char* arguments[] = {"trimora", "-log", "0", "-slog", "0", "-cuts", "off", "-preprocess", "off",
                             "-depthMiniBab", "-999", "-cutoff", cutoff.c_str(), "-maxNodes", nodes.c_str(),
                             "-solve", "-quit"};
  try {
    CbcMain1(static_cast<int>(std::size(arguments)), arguments, model, NoCallBack, data);
  } catch (const CoinError&) {
    // The solver gave up on this program; the plan goes on without a cover, the run goes on.
    return takes;
  }
  const double* solution = model.bestSolution();
  if (solution == nullptr || model.getObjValue() > static_cast<double>(budget) - 0.5) return takes;
  for (std::size_t column = 0; column < pattern_of_column.size(); ++column) {
    const auto sheets = static_cast<std::int32_t>(std::lround(solution[column]));
    if (sheets > 0) takes.push_back({pattern_of_column[column], sheets});
  }
  return takes;
}
