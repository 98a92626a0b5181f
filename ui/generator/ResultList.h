// ResultList: a scroll box of the generator window (schemeResultsList, the found schemes, and
// sheetResultsList, the sheets of the selected scheme). Its panels are stacked by a layout
// (PanelStack) in the order the window gives, 15 pixels from the content's top and left edge and
// from each other, each as wide as the content less 50 and as high as the panel's height for that
// width. The vertical scroll bar is always there, so the panels' width never depends on their
// number. Light-yellow info background.
#pragma once

#include <QScrollArea>
#include <functional>
#include <vector>

class PanelStack;

class ResultList : public QScrollArea {
  Q_OBJECT

 public:
  ResultList(const QString& name, QWidget* parent);

  // The parent of the panels.
  QWidget* Content() const { return widget(); }
  // Width of the content, which panels take as their parent's width.
  int ContentWidth() const;
  // Stacks panels (children of the content) in that order, at once.
  void SetPanels(const std::vector<QWidget*>& panels);
  template <class Panel>
  void SetPanels(const std::vector<Panel*>& panels) {
    SetPanels(std::vector<QWidget*>(panels.begin(), panels.end()));
  }

  // The vertical scroll position and its range (0 when nothing can be scrolled).
  int Position() const;
  int Range() const;
  void ScrollTo(int position);
  // The fraction of the range scrolled, 0 when the range is 0; kept over a resize.
  double RelativePosition() const;

  // Called after the box changed its size (the window or the splitter moved) and its panels
  // followed.
  std::function<void()> Resized;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  PanelStack* stack_;
};
