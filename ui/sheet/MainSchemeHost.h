// MainSchemeHost: what the sheets of the main scheme (SheetWidget) and the quantity pane
// (SheetQuantityPane) need from the window that shows them. The main window is the host in the
// program; tests give a small host of their own, so the sheets are tested without the window.
#pragma once

#include "engine/SawRules.h"
#include "engine/Serialize.h"

class FormatPanel;

class MainSchemeHost {
 public:
  // The document's modified mark (piece edits and count changes set it).
  virtual void SetModified(bool modified) = 0;
  // Names the change about to be made (a step of UndoSteps.h) for the host's undo history; the
  // first name given before the host records the change is the one it keeps. A host without a
  // history ignores it.
  virtual void NameStep(const char* /*step*/) {}
  // Renews the line with the total off-cuts of the main scheme.
  virtual void UpdateOffcutsLine() = 0;
  // A thumbnail changed its height: the strip is to be stacked again. The host does it later, not
  // during the call, since the sheet that asks is in the middle of a change.
  virtual void RequestStripLayout() = 0;
  // The format panel whose model a description's reference names (SourceReference of the
  // panel's model, the identity that stored descriptions use), or null when no panel of the
  // document has it.
  virtual FormatPanel* PanelOf(ObjectReference reference) const = 0;
  // The job's saw rules, which the sheets flag when they break them; none for a host without them.
  virtual SawRules JobSawRules() const { return {}; }

 protected:
  ~MainSchemeHost() = default;
};
