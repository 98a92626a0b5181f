// QtControlSave: a window's state file (document/ControlSave.h) over the toolkit's controls. The
// window registers its widgets and menu actions in its fixed order; each is wrapped in the adapter
// of its kind and the state file lives in the user's configuration folder (ui/ConfigFolder.h).
//
// Kinds, by the first test that holds:
// | order | object          | kind     | stored                                         |
// | 1     | QLineEdit       | Edit     | its text (UTF-8), then its position and size   |
// | 2     | QTableWidget    | Grid     | its column count and widths, then position     |
// | 3     | QCheckBox       | CheckBox | whether it is ticked (a grayed box is not)      |
// | 4     | QAction         | MenuItem | whether its check mark is set                  |
// | 5     | any other QWidget | Other  | its position and size                          |
//
// Position and size: a window's left and top are those of its outer frame and its width and height
// those of its client area, which is what move() and resize() take back, so a window comes back
// where it was. A window stored outside every present screen (a monitor removed since) keeps its
// design position and only gets its size. A control that a splitter sizes (a pane of it, or a
// control that its pane's layouts stretch) gets its width (or height, in a vertical splitter)
// through the splitter, whose last other pane takes up the difference; any other child control
// gets the stored geometry as it is.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "document/ControlSave.h"
#include "document/StateControl.h"

class QObject;
class QWidget;

// A toolkit object seen as a StateControl; owned by the QtControlSave that registered it.
class QtStateControl : public StateControl {
 public:
  virtual ~QtStateControl() = default;
};

// The adapter for object, of the kind the table above gives it. The object is borrowed and must
// outlive the adapter.
// Throws std::logic_error when object is neither a QWidget nor a QAction (a programming error).
std::unique_ptr<QtStateControl> MakeStateControl(QObject* object);

class QtControlSave {
 public:
  // file_name is the state file's name without a folder ("mf.kvq").
  explicit QtControlSave(std::string file_name);

  // Appends object to the registered objects (see MakeStateControl).
  void RegisterControl(QObject* object);
  // Applies the state file from the configuration folder; a missing or damaged file, or one written
  // for other controls, changes nothing and is not reported.
  void LoadState();
  // Writes the state file into the configuration folder, making the folder when needed; a failure
  // keeps the old file and is not reported.
  void SaveState() const;

  const ControlSave& Record() const { return record_; }

 private:
  std::vector<std::unique_ptr<QtStateControl>> adapters_;
  ControlSave record_;
};

// The main window's state file "mf.kvq" with its objects registered in their order: the window,
// formatsColumn, mainSchemeColumn, inputList, the Windows menu's items generatorWindowAction, libraryWindowAction and infoWindowAction, and FocusSinkEdit (whose
// text is the interface language). The objects are found by their object names among
// main_window's children.
// REQUIRES: every one of those objects exists (a missing one is a programming error).
std::unique_ptr<QtControlSave> CreateMainWindowState(QWidget& main_window);
