// MainSchemeSheet: one sheet pattern of a document's main scheme, tied to the format models it is
// cut from. Like a sheet of the main window's main-scheme column it takes what it uses from the
// models: while it exists with count c, its input model has c sheets consumed and every output
// model c x (its pieces on the sheet) pieces; every change of c moves exactly the difference, and
// destroying the sheet gives everything back.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "document/FormatModel.h"
#include "engine/Paper.h"
#include "engine/ShortPaperDescription.h"

class MainSchemeSheet {
 public:
  // The output models a sheet may hold pieces of, keyed by SourceReference of the model.
  using OutputModels = std::map<ObjectReference, OutFormatModel*>;

  // Rebuilds the pattern from description (whose references name sources) and takes the
  // description's count from the models; by UpToStock the count ends lower when the input model
  // has fewer sheets left, by Whole it is taken as stored; a negative count is taken as 0. input is
  // the model description.Format names, or null when it names none. REQUIRES: every nonzero
  // reference of description names input or a model in outputs; the models outlive the sheet.
  MainSchemeSheet(const ShortPaperDescription& description, InFormatModel* input, const OutputModels& outputs,
                  StoredCount stored_count = StoredCount::UpToStock);
  // Gives back all the sheet took.
  ~MainSchemeSheet();
  MainSchemeSheet(const MainSchemeSheet&) = delete;
  MainSchemeSheet& operator=(const MainSchemeSheet&) = delete;

  // Takes d more sheets (a negative d gives back): as many as the input model still has, and as
  // many pieces per sheet from each output model. Without an input model only the count changes.
  void ChangeCount(std::int32_t d);
  void SetCount(std::int32_t n) { ChangeCount(n - count_); }
  std::int32_t Count() const { return count_; }
  // Sheets this pattern could be cut from: what the input model has left plus the count.
  std::int32_t AvailableCount() const;

  // The pattern with this sheet's count and its models as references.
  ShortPaperDescription Describe() const;
  // Rebuilds the pattern from the models as they are now (after a size or width-of-cut change, or
  // when an output model is going away and its pieces must go); the count is kept.
  void Rebuild(const OutputModels& outputs);

  // The rebuilt pattern, to draw and measure. Its Count equals Count().
  const Paper& GetPaper() const { return *paper_; }
  InFormatModel* Input() const { return input_; }
  // Pieces of each output model on one sheet.
  const std::vector<std::pair<OutFormatModel*, std::int32_t>>& Pieces() const { return pieces_; }

 private:
  void Build(const ShortPaperDescription& description, const OutputModels& outputs);
  // ChangeCount, taking the sheets from the input model by the rule given.
  void TakeCount(std::int32_t d, StoredCount rule);

  std::unique_ptr<Paper> paper_;
  InFormatModel* input_;
  std::vector<std::pair<OutFormatModel*, std::int32_t>> pieces_;
  std::int32_t count_ = 0;
};
