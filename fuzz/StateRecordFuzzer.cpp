// Fuzz target of the window state record: controls of every kind are registered, any bytes are
// applied, and a record that is refused must have changed nothing.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "document/ControlSave.h"

namespace {

// Keeps a control's state in plain memory, so what a setter stores the matching getter returns,
// and the target can compare the serialized controls before and after a load. Every object holds
// geometry, text, check mark and columns, whatever its kind.
class Control final : public StateControl {
 public:
  explicit Control(StateControlKind kind) : kind_(kind) {}
  StateControlKind Kind() const override { return kind_; }
  ControlGeometry Geometry() const override { return geometry_; }
  void SetGeometry(const ControlGeometry& value) override { geometry_ = value; }
  std::string Text() const override { return text_; }
  void SetText(const std::string& value) override { text_ = value; }
  bool Checked() const override { return checked_; }
  void SetChecked(bool value) override { checked_ = value; }
  std::int32_t ColumnCount() const override { return static_cast<std::int32_t>(columns_.size()); }
  // Growing appends columns of width 64 and shrinking drops them from the end: from 5 to 7, the
  // widths 10 to 50 stay and two of 64 follow.
  void SetColumnCount(std::int32_t count) override { columns_.resize(static_cast<std::size_t>(count), 64); }
  std::int32_t ColumnWidth(std::int32_t column) const override {
    // A negative column turns into a huge index, so at() throws for it as for one past the end.
    return columns_.at(static_cast<std::size_t>(column));
  }
  void SetColumnWidth(std::int32_t column, std::int32_t width) override {
    columns_.at(static_cast<std::size_t>(column)) = width;
  }

 private:
  StateControlKind kind_;
  ControlGeometry geometry_{1, 2, 3, 4};
  std::string text_ = "English";
  bool checked_ = true;
  std::vector<std::int32_t> columns_ = {10, 20, 30, 40, 50};
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<Control> controls = {
      Control(StateControlKind::Other),    Control(StateControlKind::Edit),
      Control(StateControlKind::Grid),     Control(StateControlKind::CheckBox),
      Control(StateControlKind::MenuItem), Control(StateControlKind::Edit),
  };
  ControlSave save("fuzz.kvq");
  // These are addresses of the vector's elements, so controls must not grow while save is in use.
  for (Control& control : controls) save.RegisterControl(&control);
  const std::vector<std::uint8_t> before = SerializeToBytes(save);
  const bool applied = save.LoadStateRecord(std::vector<std::uint8_t>(data, data + size));
  // An accepted record may change the controls, so only a refusal is compared.
  if (!applied && SerializeToBytes(save) != before) std::abort();
  return 0;
}
