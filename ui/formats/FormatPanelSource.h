// FormatPanelSource: the document's format panels as the other windows read them: the stock
// (input) panels and the piece (output) panels, each list in its order. The main window is the
// source in the program; the generator and information windows hold a source instead of the main
// window, so they depend on the panels and not on the window that lays them out. The information
// window also reads the job's off-cut setting here, the generator the job's saw rules.
#pragma once

#include "engine/FormatRectangle.h"
#include "engine/SawRules.h"
#include "ui/formats/FormatPanel.h"

class FormatPanelSource {
 public:
  virtual ~FormatPanelSource() = default;
  virtual const FormatPanels& InputPanels() const = 0;
  virtual const FormatPanels& OutputPanels() const = 0;
  // The document's "Keep off-cuts from W x H" setting (engine/UsableOffcuts.h); off (0 x 0) for a
  // source without one.
  virtual FormatRectangle KeepOffcutsFrom() const { return {}; }
  // The document's saw rules (engine/SawRules.h), which the generator's Optimize keeps to; the
  // defaults for a source without them. The generator edits them through its SawRulesEdited signal.
  virtual SawRules JobSawRules() const { return {}; }
};
