// FormatPanelSource: the document's format panels as the other windows read them: the stock
// (input) panels and the piece (output) panels, each list in its order. The main window is the
// source in the program; the generator and information windows hold a source instead of the main
// window, so they depend on the panels and not on the window that lays them out.
#pragma once

#include "ui/formats/FormatPanel.h"

class FormatPanelSource {
 public:
  virtual ~FormatPanelSource() = default;
  virtual const FormatPanels& InputPanels() const = 0;
  virtual const FormatPanels& OutputPanels() const = 0;
};
