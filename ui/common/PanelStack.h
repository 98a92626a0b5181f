// PanelStack: the content widget of a scroll area whose panels a vertical box layout stacks from
// the top, in the order given, with fixed margins around them and a fixed gap between them; the
// empty rest of the content lies below the last panel. The scroll area keeps the content as wide
// as its visible area and as tall as the panels need, never lower than the visible area, so the
// panels' widths follow the scroll area and the empty part below them still takes drops and clicks.
// A panel says its height by a fixed height, a height for its width, or a fixed size.
#pragma once

#include <QMargins>
#include <QWidget>
#include <vector>

class QScrollArea;
class QVBoxLayout;

class PanelStack : public QWidget {
  Q_OBJECT

 public:
  // Becomes area's widget (area resizes it), named name.
  PanelStack(QScrollArea* area, const QString& name, const QMargins& margins, int spacing);

  // Stacks panels, children of this content, in that order and lays them out at once. Children not
  // among them are no longer stacked; a stacked panel that is deleted leaves the stack by itself.
  void SetPanels(const std::vector<QWidget*>& panels);
  template <class Panel>
  void SetPanels(const std::vector<Panel*>& panels) {
    SetPanels(std::vector<QWidget*>(panels.begin(), panels.end()));
  }
  // Lays the panels out and fits the content to the scroll area now, not when the event loop next
  // comes round: callers read the panels' places right after a change.
  void LayOutNow();

 private:
  QScrollArea* area_;
  QVBoxLayout* layout_;
};
