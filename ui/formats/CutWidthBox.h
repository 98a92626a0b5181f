// CutWidthBox: the width of cut (saw kerf) of the document, the object behind the main window's
// width-of-cut combo box. It is an observable source (every accepted value notifies code 1, which
// the main window turns into the program-wide cut width) and a stored record of the scheme file.
#pragma once

#include <QObject>
#include <cstdint>

#include "document/Relations.h"
#include "engine/Serialize.h"

class QComboBox;

// Record (4 bytes):
// | offset | size | field          |
// | 0      | 4    | the width      |
// Reading applies the value with SetValue, so observers hear code 1.
class CutWidthBox : public QObject, public Serializable {
  Q_OBJECT

 public:
  // Serves box (not owned; it must outlive this object): value 0, the box shows "0".
  explicit CutWidthBox(QComboBox* box);
  ~CutWidthBox() override;

  std::int32_t Value() const { return value_; }
  // Value := v, the box shows v, observers hear code 1. No range is enforced here: typing refuses
  // what the value rule refuses (ValueField::CutWidth), and the file reader checks stored values.
  void SetValue(std::int32_t v);

  void AddRelation(ObjectRelation* relation) { relations_.AddRelation(relation); }
  bool RemoveRelation(ObjectRelation* relation) { return relations_.RemoveRelation(relation); }
  void NotifyRelations(int code) { relations_.NotifyRelations(code); }

  void WriteTo(std::int32_t& offset, std::uint8_t* buffer) const override;
  void ReadFrom(std::int32_t& offset, const ReadBuffer& buffer) override;

  QComboBox* ComboBox() const { return box_; }
  bool EditPending() const { return edit_pending_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void TextChanged(const QString& text);
  // Enter or focus loss with an edit pending: parse again, report a refusal.
  void CommitEdit();

  QComboBox* box_;
  Relations relations_;
  bool edit_pending_ = false;
  std::int32_t value_ = 0;
  // Set while this object writes the box's text, so the change is not taken as typing.
  bool showing_ = false;
};
