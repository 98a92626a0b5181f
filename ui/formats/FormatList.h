// FormatList: a scroll box of the main window that holds one list of format panels
// (inputList the input panels, outputList the output panels), top to bottom and as wide as the
// box. Drags that reach the box (on a panel or on the empty part below them) and right-clicks on
// the empty part are handed to the main window through the hooks below.
#pragma once

#include <QScrollArea>
#include <functional>

class FormatList : public QScrollArea {
  Q_OBJECT

 public:
  FormatList(const QString& name, QWidget* parent);

  // The parent of the panels.
  QWidget* Content() const { return widget(); }
  // Stacks the panels in the order of their tops, from 0, without gaps, each as wide as the box,
  // and makes the content tall enough to scroll to the last one.
  void Restack();

  // Whether the object dragged (source) may be dropped on target: the box itself or a panel in it.
  std::function<bool(QObject* source, QObject* target)> CanDrop;
  // A drop of source on target.
  std::function<void(QObject* target, QObject* source)> Dropped;
  // A right-click on the empty part of the box, at a global position.
  std::function<void(const QPoint& global_position)> ContextMenuRequested;

  // The panel at a position of the content, or the box itself when there is none.
  QObject* TargetAt(const QPoint& content_position) const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  bool restacking_ = false;
};
