// ResultList: a scroll box of the generator window (schemeResultsList, the found schemes, and
// sheetResultsList, the sheets of the selected scheme). Its panels are placed by the window at fixed
// positions on a content widget that is always as wide as the visible area; the window says how
// tall the content is. The vertical scroll bar is always there, so placing the panels never
// changes the width they were placed for. Light-yellow info background.
#pragma once

#include <QScrollArea>
#include <functional>

class ResultList : public QScrollArea {
  Q_OBJECT

 public:
  ResultList(const QString& name, QWidget* parent);

  // The parent of the panels.
  QWidget* Content() const { return widget(); }
  // Width of the content, which panels take as their parent's width.
  int ContentWidth() const;
  // Makes the content height tall (at least the visible height).
  void SetContentHeight(int height);

  // The vertical scroll position and its range (0 when nothing can be scrolled).
  int Position() const;
  int Range() const;
  void ScrollTo(int position);
  // The fraction of the range scrolled, 0 when the range is 0; kept over a re-arrangement.
  double RelativePosition() const;

  // Called after the box changed its size (the window or the splitter moved).
  std::function<void()> Resized;

 protected:
  void resizeEvent(QResizeEvent* event) override;
};
