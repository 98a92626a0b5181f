// StateControl: one object of a window whose state is kept between runs (the window itself, a
// pane, an edit, a table, a check box, a menu item). The windows wrap their toolkit controls in
// small adapters of this interface and register them with their ControlSave; the document layer
// never sees the toolkit.
#pragma once

#include <cstdint>
#include <string>

// What part of a control's state is stored; decides the block written for it.
enum class StateControlKind {
  Edit,      // its text, then its position and size
  Grid,      // its column count and column widths, then its position and size
  CheckBox,  // whether it is ticked
  MenuItem,  // whether its check mark is set
  Other,     // windows, panels, scroll boxes: position and size
};

// Position and size in pixels, as the toolkit reports them.
struct ControlGeometry {
  std::int32_t Left = 0;
  std::int32_t Top = 0;
  std::int32_t Width = 0;
  std::int32_t Height = 0;

  bool operator==(const ControlGeometry&) const = default;
};

// Each kind uses only its own accessors; the others keep their empty defaults.
class StateControl {
 public:
  virtual StateControlKind Kind() const = 0;

  // Edit, Grid, Other.
  virtual ControlGeometry Geometry() const { return {}; }
  virtual void SetGeometry(const ControlGeometry&) {}

  // Edit: the text as bytes of the program's 8-bit text (UTF-8). A text is stored up to its first
  // zero byte.
  virtual std::string Text() const { return {}; }
  virtual void SetText(const std::string&) {}

  // CheckBox: ticked; MenuItem: check mark set.
  virtual bool Checked() const { return false; }
  virtual void SetChecked(bool) {}

  // Grid: columns counted from 0.
  virtual std::int32_t ColumnCount() const { return 0; }
  virtual void SetColumnCount(std::int32_t) {}
  virtual std::int32_t ColumnWidth(std::int32_t) const { return 0; }
  virtual void SetColumnWidth(std::int32_t, std::int32_t) {}

 protected:
  ~StateControl() = default;
};
