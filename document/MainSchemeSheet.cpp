#include "document/MainSchemeSheet.h"

#include <algorithm>

#include "document/FileReferences.h"
#include "engine/Int32Arithmetic.h"

MainSchemeSheet::MainSchemeSheet(const ShortPaperDescription& description, InFormatModel* input,
                                 const OutputModels& outputs, StoredCount stored_count)
    : paper_(std::make_unique<Paper>()), input_(input) {
  Build(description, outputs);
  // The pattern is placed with count 0 first, so that placing it takes nothing; then the count.
  TakeCount(std::max(description.Count, 0), stored_count);
}

MainSchemeSheet::~MainSchemeSheet() {
  SetCount(0);
}

void MainSchemeSheet::Build(const ShortPaperDescription& description, const OutputModels& outputs) {
  paper_->Rebuild(description);
  // Count what the rebuilt tree holds, not the records: records that the tree does not reach
  // (after an empty place, or of a model that is going away) hold no piece.
  const ObjectsCountMap counts = paper_->Describe().PieceCounts();
  pieces_.clear();
  for (const auto& [reference, pieces] : counts) {
    const auto model = outputs.find(reference);
    if (model != outputs.end()) pieces_.emplace_back(model->second, pieces);
  }
  paper_->Count = count_;
}

void MainSchemeSheet::ChangeCount(std::int32_t d) {
  TakeCount(d, StoredCount::UpToStock);
}

void MainSchemeSheet::TakeCount(std::int32_t d, StoredCount rule) {
  if (d == 0) return;
  if (input_ != nullptr) {
    d = rule == StoredCount::Whole ? input_->ConsumeWhole(d) : input_->ConsumeQuantity(d);
    for (const auto& [model, pieces] : pieces_) model->ConsumeQuantity(WrappingMultiply(d, pieces));
  }
  count_ = WrappingAdd(count_, d);
  // The paper's own format copies are not the models: its count is set, not consumed.
  paper_->Count = count_;
}

std::int32_t MainSchemeSheet::AvailableCount() const {
  return input_ != nullptr ? WrappingAdd(input_->RemainingQuantity, count_) : count_;
}

ShortPaperDescription MainSchemeSheet::Describe() const {
  ShortPaperDescription description = paper_->Describe();
  description.Count = count_;
  description.Format = SourceReference(input_);
  return description;
}

void MainSchemeSheet::Rebuild(const OutputModels& outputs) {
  const std::int32_t count = count_;
  const ShortPaperDescription description = Describe();
  SetCount(0);
  Build(description, outputs);
  SetCount(count);
}
