/*
 * Keeps the format models and the sheets cut from them consistent while either changes, and turns
 * the whole into file images and back. Sheets point at models, so sheets are removed or rebuilt
 * before a model is destroyed, and models are created before the sheets that draw on them.
 * References are model addresses in memory and become numbers by list position in a file. Loading
 * empties the document, sets the width and settings, adds the models and adds the sheets last.
 */
#include "document/SchemeDocument.h"

#include <algorithm>
#include <cassert>
#include <utility>

#include "document/FileReferences.h"
#include "document/OwnedFormatVector.h"
#include "document/RemnantStock.h"
#include "engine/CutWidth.h"
#include "engine/FileBytes.h"

SchemeDocument::~SchemeDocument() {
  ClearMainScheme();
}

void SchemeDocument::SetCutWidth(std::int32_t width) {
  cut_width_ = width;
  SetCurrentCutWidth(width);
  // The program-wide width must be set before this, because the splits read that one and not
  // cut_width_.
  RebuildSheets();
}

InFormatModel& SchemeDocument::AddInput() {
  inputs_.push_back(std::make_unique<InFormatModel>());
  return *inputs_.back();
}

OutFormatModel& SchemeDocument::AddOutput() {
  outputs_.push_back(std::make_unique<OutFormatModel>());
  return *outputs_.back();
}

void SchemeDocument::RemoveInput(const InFormatModel& input) {
  // Sheets hold a pointer to their input model, so they go while it still exists.
  std::erase_if(sheets_,
                [&](const std::unique_ptr<MainSchemeSheet>& sheet) { return sheet->Input() == &input; });
  const auto found =
      std::find_if(inputs_.begin(), inputs_.end(), [&](const auto& model) { return model.get() == &input; });
  assert(found != inputs_.end());
  inputs_.erase(found);
}

void SchemeDocument::RemoveOutput(const OutFormatModel& output) {
  const auto found = std::find_if(outputs_.begin(), outputs_.end(),
                                  [&](const auto& model) { return model.get() == &output; });
  assert(found != outputs_.end());
  // A model that is going away builds formats without a source, which rebuilt trees drop.
  (*found)->SetGoingAway();
  // Has to run before the erase: the lookup still lists the model, and the sheets drop its pieces
  // before it is freed.
  RebuildSheets();
  outputs_.erase(found);
}

void SchemeDocument::RebuildSheets() {
  const MainSchemeSheet::OutputModels lookup = OutputLookup();
  for (const auto& sheet : sheets_) sheet->Rebuild(lookup);
}

// Built afresh on each call, so it matches outputs_ at that moment; a kept copy would go stale
// once a model is added or removed.
MainSchemeSheet::OutputModels SchemeDocument::OutputLookup() const {
  MainSchemeSheet::OutputModels lookup;
  for (const auto& model : outputs_) lookup.emplace(SourceReference(model.get()), model.get());
  return lookup;
}

InFormatModel* SchemeDocument::FindInput(ObjectReference reference) const {
  for (const auto& model : inputs_) {
    if (SourceReference(model.get()) == reference) return model.get();
  }
  return nullptr;
}

void SchemeDocument::LoadMainScheme(const ShortSchemeDescription& scheme, bool clear_first,
                                    StoredCount stored_count) {
  // The old sheets give back what they took before the new ones take theirs.
  if (clear_first) ClearMainScheme();
  for (const ShortPaperDescription& description : scheme) AddSheet(description, stored_count);
}

MainSchemeSheet& SchemeDocument::AddSheet(const ShortPaperDescription& description, StoredCount stored_count) {
  // Only this document's models may be asked for formats: any other reference becomes none
  // before the engine rebuilds from it.
  const MainSchemeSheet::OutputModels lookup = OutputLookup();
  // Works on a copy, since unknown references are cleared below. A sheet whose input is unknown is
  // still added, with a null input, and a cut with an unknown source keeps its record and loses
  // just the source.
  ShortPaperDescription known = description;
  InFormatModel* input = FindInput(known.Format);
  if (input == nullptr) known.Format = 0;
  for (OneCutDescription& cut : known.Cuts()) {
    if (!lookup.contains(cut.Source)) cut.Source = 0;
  }
  sheets_.push_back(std::make_unique<MainSchemeSheet>(known, input, lookup, stored_count));
  return *sheets_.back();
}

void SchemeDocument::RemoveSheet(std::size_t index) {
  assert(index < sheets_.size());
  // Later sheets move down by one: after removing index 1, the former index 2 is index 1.
  sheets_.erase(sheets_.begin() + static_cast<std::ptrdiff_t>(index));
}

void SchemeDocument::SetSheetCount(std::size_t index, std::int32_t count) {
  assert(index < sheets_.size());
  sheets_[index]->SetCount(count);
}

void SchemeDocument::ClearMainScheme() {
  // Last first, as the sheets were stacked; each gives back what it took.
  while (!sheets_.empty()) sheets_.pop_back();
}

ShortSchemeDescription SchemeDocument::DescribeMainScheme() const {
  ShortSchemeDescription scheme;
  for (const auto& sheet : sheets_) scheme.push_back(sheet->Describe());
  return scheme;
}

// Formats go in with total quantities, since the main scheme is stored beside them and takes its
// share again on loading. Their order must be that of the model lists, because file numbers follow
// position.
std::vector<std::uint8_t> SchemeDocument::FileImage() const {
  OwnedFormatVector inputs;
  for (const auto& model : inputs_) inputs.Add(model->CreateFormat(true));
  OwnedFormatVector outputs;
  for (const auto& model : outputs_) outputs.Add(model->CreateFormat(true));
  return SchemeFileImage(cut_width_, inputs.Formats(), outputs.Formats(), DescribeMainScheme(),
                         keep_offcuts_from_, rules_);
}

std::vector<std::uint8_t> SchemeDocument::ExcessesImage() const {
  OwnedFormatVector inputs;
  for (const auto& model : inputs_) {
    std::unique_ptr<GeneralFormat> format = model->CreateFormat(false);
    // Of 10 sheets with 7 cut, 3 stay in the list; with all 10 cut the format is left out.
    if (format->Quantity != 0) inputs.Add(std::move(format));
  }
  OwnedFormatVector outputs;
  for (const auto& model : outputs_) {
    std::unique_ptr<GeneralFormat> format = model->CreateFormat(false);
    const auto* piece = dynamic_cast<const OutFormat*>(format.get());
    // piece points into format, so it is tested before the move hands the format over.
    if (piece != nullptr && piece->MaxQuantity > 0) outputs.Add(std::move(format));
  }
  // Comes after the leftover inputs are collected, so off-cuts can join a remnant format that
  // still has stock. A remnant that was used up has been left out above and gets a new entry
  // instead.
  AddRemnantStock(inputs, MainSchemeOffcuts(DescribeMainScheme(), keep_offcuts_from_, cut_width_));
  // The empty scheme means no cut can refer to a format that was dropped.
  return SchemeFileImage(cut_width_, inputs.Formats(), outputs.Formats(), ShortSchemeDescription(),
                         keep_offcuts_from_, rules_);
}

void SchemeDocument::Save(const std::string& path) const {
  WriteFileAtomically(path, FileImage());
}

void SchemeDocument::SaveExcesses(const std::string& path) const {
  WriteFileAtomically(path, ExcessesImage());
}

void SchemeDocument::Load(const std::string& path) {
  // Read and check the whole file before anything of the current document changes.
  const SchemeFileContent content = ReadSchemeFile(path);
  Load(content);
}

void SchemeDocument::LoadImage(std::vector<std::uint8_t> image) {
  const SchemeFileContent content = SchemeFileFromImage(std::move(image));
  Load(content, StoredCount::Whole);
}

void SchemeDocument::Load(const SchemeFileContent& content, StoredCount stored_count) {
  RemoveAllModels();
  // No sheets exist at this point, so nothing is split again; the call puts the width in place for
  // the sheets added below.
  SetCutWidth(content.CutWidth);
  keep_offcuts_from_ = content.KeepOffcutsFrom;
  rules_ = content.Rules;
  // Holds one entry per file format, in file order, so that position gives the number. The
  // pointers stay valid while inputs_ grows, because the models are separate heap objects.
  std::vector<const FormatSource*> input_sources;
  for (const auto& format : content.Inputs) {
    InFormatModel& model = AddInput();
    model.LoadFormat(*format);
    input_sources.push_back(&model);
  }
  std::vector<const FormatSource*> output_sources;
  for (const auto& format : content.Outputs) {
    OutFormatModel& model = AddOutput();
    model.LoadFormat(*format);
    output_sources.push_back(&model);
  }
  if (content.HasMainScheme) {
    ShortSchemeDescription scheme = content.MainScheme;
    // Turns file numbers into references to the new models: numbers go in steps of 4, so 8 names
    // the second one. It must precede LoadMainScheme, which clears references it does not know.
    scheme.RemapReferences(PointerReMapForReading(input_sources), PointerReMapForReading(output_sources));
    LoadMainScheme(scheme, true, stored_count);
  }
}

void SchemeDocument::RemoveAllModels() {
  // Sheets first, as they give back to the models cleared next.
  ClearMainScheme();
  outputs_.clear();
  inputs_.clear();
}
