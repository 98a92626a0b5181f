// PlanBuilder: one worker's sequence of complete cutting plans. Sheet after sheet it fills each
// stock type that may be cut next (SheetPacker), keeps the fill that gives the most piece value per
// sheet area, repeats that pattern as often as the pieces and the stock allow, and goes on until
// every required piece is cut or no stock is left; then gaps are filled with extra pieces (post-
// processing, nonselected pieces). Between plans the piece values are corrected (sequential value
// correction): pieces that ended on poorly filled sheets are worth more in the next plan, so they
// are packed earlier and together with better partners.
//
// After the first plans most plans rework the best plan so far (the latest among equals): some of
// its sheets, mostly those that cost most beyond the relaxation's bound, are taken out and their
// pieces planned anew, by a cover of known patterns (PatternRecombiner: the relaxation's columns and
// the best plans' sheets), by a dive on the relaxation (ResidualDive) or by the packer. This keeps
// improving the plan's tail for as long as the run goes on. Now and then (one builder of a run) a
// plan is the cheapest cover of the whole job by the known patterns that an integer search finds
// (PatternProgram): the mix of stock sizes and patterns that the relaxation's fractions only hint at.
//
// The sequence depends only on the instance and the seed: the same seed gives the same plans.
// Under saw rules (PackingInstance::Rules) the table and the relaxation follow them, and every
// sheet still passes the packer's check of the rules. Reworks then leave the pieces to the packer
// alone (covers and dives take any known pattern); the integer search takes only the patterns that
// keep the rules.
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
#include "search/optimizer/PatternRecombiner.h"
#include "search/optimizer/PlanNeighbourhood.h"
#include "search/optimizer/ResidualDive.h"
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

  // Lets this builder search for the cheapest plan of whole sheets of the patterns it knows, as an
  // integer program (PatternProgram), now and then once reworks begin. One builder of a run is
  // enough: the program is solved one at a time in the process, and its plans are the whole job's.
  void EnableProgramSearches();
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
  // Plans the pieces left anew (the rework's own part): by a cover of known patterns no costlier
  // than removed_area (the stock area of the sheets taken out), by a dive, or neither (the packer
  // then takes them). Answers false when a stop cut it short.
  bool Rework(CuttingPlan& plan, std::int64_t removed_area);
  // Covers every piece by whole sheets of known patterns, by the integer search (PatternProgram);
  // answers false when a stop cut it short. The packer takes what no cover cheaper than the best
  // plan holds.
  bool CoverByProgram(CuttingPlan& plan);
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
  ResidualDive dive_;
  // This plan reworks the best plan so far: it keeps all but reworked_ of its sheets and plans
  // their pieces anew.
  bool rework_mode_ = false;
  std::int32_t reworked_ = 0;
  // This rework covers the pieces of the sheets taken out by whole sheets of known patterns
  // (PatternRecombiner); the packer takes them when it finds no cover cheaper than those sheets.
  bool recombine_mode_ = false;
  // Reworks by patterns may run on this job (no saw rules, and its sheets hold few enough pieces).
  bool pattern_reworks_ = true;
  // Patterns may be known and searched on this job (reworks by patterns, the integer search).
  bool pattern_pool_ = true;
  // This plan plans its rest by diving on the relaxation (ResidualDive) before the packer.
  bool dive_mode_ = false;
  // This builder searches the known patterns for covers of the whole job (EnableProgramSearches),
  // where the search is worth its time (see PrepareLp).
  bool program_searches_ = false;
  bool program_worthwhile_ = false;
  // This plan is the integer search's cover of the whole job (CoverByProgram).
  bool program_mode_ = false;
  // The known patterns at which the next integer search comes, and its nodes.
  std::size_t next_program_patterns_ = 0;
  std::int64_t program_nodes_ = 0;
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
  CuttingPlan best_plan_;
  std::int64_t since_improvement_ = 0;

  // Work buffers, kept between sheets and plans.
  std::vector<std::int32_t> remaining_;
  std::vector<std::int32_t> stock_left_;
  std::vector<std::int32_t> best_remaining_;
  PlannedCuts trial_cuts_;
  PlannedCuts best_cuts_;
};
