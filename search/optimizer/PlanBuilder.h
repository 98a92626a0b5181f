// PlanBuilder: one worker's sequence of complete cutting plans. Sheet after sheet it fills each
// stock type that may be cut next (SheetPacker), keeps the fill that gives the most piece value per
// sheet area, repeats that pattern as often as the pieces and the stock allow, and goes on until
// every required piece is cut or no stock is left; then gaps are filled with extra pieces (post-
// processing, nonselected pieces). Between plans the piece values are corrected (sequential value
// correction): pieces that ended on poorly filled sheets are worth more in the next plan, so they
// are packed earlier and together with better partners.
//
// The sequence depends only on the instance and the seed: the same seed gives the same plans.
// Under saw rules (PackingInstance::Rules) the table and the relaxation follow them, and every
// sheet still passes the packer's check of the rules.
// Remnant stock is never cut here (RemnantPlacer moves pieces onto it afterwards), so a job with
// remnants gets the very plans of the same job without them.
#pragma once

#include <atomic>
#include <cstdint>
#include <random>
#include <vector>

#include "search/optimizer/CutPlan.h"
#include "search/optimizer/CuttingStockLp.h"
#include "search/optimizer/PackingInstance.h"
#include "search/optimizer/RestValueTable.h"
#include "search/optimizer/SheetPacker.h"

class PlanBuilder {
 public:
  // first_greedy: the first plan is built without the pilot (the fastest complete plan).
  PlanBuilder(const PackingInstance& instance, std::uint64_t seed, bool first_greedy);

  // About the most memory, in bytes, that one builder on instance holds at a time: its values and
  // counts per piece type (with its packer's and its relaxation's), a few copies of a plan's records
  // and the relaxation's basis. The instance itself is shared and not counted.
  static std::int64_t WorkSpaceBytes(const PackingInstance& instance);

  // Plans are abandoned once *stop is true.
  void SetStop(const std::atomic<bool>* stop);
  // Builds the next plan of the sequence into plan. Answers false when a stop cut it short (plan is
  // then no plan of the job). Call ReportScore with the plan's score before the next call.
  bool Next(CuttingPlan& plan);
  // The score of the plan Next built last; guides the value correction.
  void ReportScore(const CuttingPlan& plan, const PlanScore& reported);

 private:
  bool Build(CuttingPlan& plan);
  bool PackSheets(CuttingPlan& plan);
  bool FillGapsWithExtras(CuttingPlan& plan);
  std::vector<std::int32_t> AllowedStocks() const;
  void ChooseSettings();
  void PrepareLp();
  void CutBackbone(CuttingPlan& plan);
  void CorrectValues(const CuttingPlan& plan);

  const PackingInstance& instance_;
  SheetPacker packer_;
  RestValueTable table_;
  bool table_possible_ = true;
  // Plans that follow the table as it is before it is built again (a large table under saw rules).
  std::int64_t table_reuses_left_ = 0;
  // The first plan that may follow the table (later under saw rules, where tables are large).
  std::int64_t first_table_plan_ = 0;
  double repeat_share_ = 1.0;
  CuttingStockLp lp_;
  bool lp_tried_ = false;
  bool lp_ready_ = false;
  bool lp_mode_ = false;
  SheetPacker::Settings settings_;
  std::mt19937_64 random_;
  const std::atomic<bool>* stop_ = nullptr;
  std::int64_t iteration_ = 0;
  bool first_greedy_;
  // Value correction per piece type, and the one of the best plan so far.
  std::vector<double> correction_;
  std::vector<double> best_correction_;
  PlanScore best_score_;
  bool has_best_ = false;
  std::int64_t since_improvement_ = 0;

  // Work buffers, kept between sheets and plans.
  std::vector<std::int32_t> remaining_;
  std::vector<std::int32_t> stock_left_;
  std::vector<std::int32_t> best_remaining_;
  PlannedCuts trial_cuts_;
  PlannedCuts best_cuts_;
};
