// SchemeDocument: the document of a scheme file as plain data, the model that the command-line
// tool works on and that the main window's format lists and main-scheme column mirror: the width
// of cut, the ordered input and output format models, and the main scheme as a list of sheets
// that take their sheets and pieces from the models.
//
// The models are owned here and never move, since the formats, descriptions and sheets refer to
// them by address (they are the FormatSource of every format they build).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "document/FormatModel.h"
#include "document/MainSchemeSheet.h"
#include "document/SchemeFile.h"
#include "engine/ShortSchemeDescription.h"

class SchemeDocument {
 public:
  SchemeDocument() = default;
  // Deletes the sheets first, so that they give back to models that still exist.
  ~SchemeDocument();
  SchemeDocument(const SchemeDocument&) = delete;
  SchemeDocument& operator=(const SchemeDocument&) = delete;

  std::int32_t CutWidth() const { return cut_width_; }
  // Also makes width the program-wide width of cut (the one every split reads), as the main
  // window does when its width-of-cut box changes, and re-splits every sheet with it.
  void SetCutWidth(std::int32_t width);

  // The job's "Keep off-cuts from W x H" setting (engine/UsableOffcuts.h); 0 x 0 when off.
  const FormatRectangle& KeepOffcutsFrom() const { return keep_offcuts_from_; }
  void SetKeepOffcutsFrom(const FormatRectangle& minimum) { keep_offcuts_from_ = minimum; }

  // The job's saw rules (engine/SawRules.h), which the optimizer keeps to; the defaults ask for
  // nothing.
  const SawRules& Rules() const { return rules_; }
  void SetRules(const SawRules& rules) { rules_ = rules; }

  // Appends a model with a panel's defaults (quantities 1, unselected, 0 x 0).
  InFormatModel& AddInput();
  OutFormatModel& AddOutput();
  // Deletes every sheet cut from input, then the model. REQUIRES: input is one of Inputs().
  void RemoveInput(const InFormatModel& input);
  // Takes output's pieces off every sheet (each sheet is rebuilt without them), then deletes the
  // model. REQUIRES: output is one of Outputs().
  void RemoveOutput(const OutFormatModel& output);
  // Rebuilds every sheet from the models as they are now (after a model's size changed).
  void RebuildSheets();

  const std::vector<std::unique_ptr<InFormatModel>>& Inputs() const { return inputs_; }
  const std::vector<std::unique_ptr<OutFormatModel>>& Outputs() const { return outputs_; }

  // The main scheme, top to bottom.
  const std::vector<std::unique_ptr<MainSchemeSheet>>& Sheets() const { return sheets_; }
  // Appends one sheet per sheet description, after emptying the main scheme when clear_first; each
  // takes its count by stored_count (MainSchemeSheet). References are sources; one that names none
  // of this document's models is taken as none.
  void LoadMainScheme(const ShortSchemeDescription& scheme, bool clear_first,
                      StoredCount stored_count = StoredCount::UpToStock);
  // Appends one sheet (see LoadMainScheme) and returns it.
  MainSchemeSheet& AddSheet(const ShortPaperDescription& description,
                            StoredCount stored_count = StoredCount::UpToStock);
  // REQUIRES: index < Sheets().size().
  void RemoveSheet(std::size_t index);
  void SetSheetCount(std::size_t index, std::int32_t count);
  void ClearMainScheme();
  // One description per sheet, top to bottom, referring to the models.
  ShortSchemeDescription DescribeMainScheme() const;

  // The scheme file of the document: every format with its total quantities, and the main scheme.
  std::vector<std::uint8_t> FileImage() const;
  // The stock left over after the main scheme as a new document: every format with what remains
  // of it, less the input formats with nothing left (remaining quantity exactly 0) and the output
  // formats whose remaining maximum is 0 or less; the main scheme empty (marker 1, count 0). When
  // the job keeps off-cuts, the main scheme's usable off-cuts are added as remnants
  // (AddRemnantStock) and the setting goes with them. The saw rules go with them too: the next job
  // is cut on the same saw.
  std::vector<std::uint8_t> ExcessesImage() const;
  // Write FileImage or ExcessesImage; the previous file survives a failure. Throws
  // DataError("Can't open file for writing").
  void Save(const std::string& path) const;
  void SaveExcesses(const std::string& path) const;

  // Replaces the whole document with the file at path. Throws DataError (the messages of
  // ReadSchemeFile), and then leaves the document as it was.
  void Load(const std::string& path);
  // Replaces the whole document with content: one model per format in file order (a format of the
  // other kind leaves its model at the defaults), then the main scheme with the file's numbers
  // taken as those models, each sheet taking its count by stored_count.
  void Load(const SchemeFileContent& content, StoredCount stored_count = StoredCount::UpToStock);
  // Replaces the whole document with a file image (FileImage of this document), read as a file is
  // read except that every sheet takes its count whole: how UndoHistory's images are given back.
  // Throws DataError as SchemeFileFromImage, and then leaves the document as it was.
  void LoadImage(std::vector<std::uint8_t> image);

 private:
  MainSchemeSheet::OutputModels OutputLookup() const;
  // The input model reference names, or null.
  InFormatModel* FindInput(ObjectReference reference) const;
  void RemoveAllModels();

  std::int32_t cut_width_ = 0;
  FormatRectangle keep_offcuts_from_;
  SawRules rules_;
  std::vector<std::unique_ptr<InFormatModel>> inputs_;
  std::vector<std::unique_ptr<OutFormatModel>> outputs_;
  std::vector<std::unique_ptr<MainSchemeSheet>> sheets_;
};
