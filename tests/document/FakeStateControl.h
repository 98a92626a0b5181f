// A StateControl that only holds values, standing in for a window's control in tests.
#pragma once

#include <string>
#include <vector>

#include "document/StateControl.h"

// The fields are public, so a test sets or reads a control's state directly, while the code under
// test goes through the virtual methods, which work on the same fields. Nothing is checked against
// the kind: a fake has all the values, whatever it stands for.
class FakeStateControl final : public StateControl {
 public:
  explicit FakeStateControl(StateControlKind kind) : kind_(kind) {}

  StateControlKind Kind() const override { return kind_; }
  ControlGeometry Geometry() const override { return geometry; }
  void SetGeometry(const ControlGeometry& value) override { geometry = value; }
  std::string Text() const override { return text; }
  void SetText(const std::string& value) override { text = value; }
  bool Checked() const override { return checked; }
  void SetChecked(bool value) override { checked = value; }
  std::int32_t ColumnCount() const override { return static_cast<std::int32_t>(columns.size()); }
  // Columns added by growth get width 64; a smaller count drops the last ones.
  void SetColumnCount(std::int32_t count) override { columns.resize(static_cast<std::size_t>(count), 64); }
  std::int32_t ColumnWidth(std::int32_t column) const override {
    return columns.at(static_cast<std::size_t>(column));
  }
  void SetColumnWidth(std::int32_t column, std::int32_t width) override {
    columns.at(static_cast<std::size_t>(column)) = width;
  }

  ControlGeometry geometry;
  std::string text;
  bool checked = false;
  std::vector<std::int32_t> columns;

 private:
  StateControlKind kind_;
};
