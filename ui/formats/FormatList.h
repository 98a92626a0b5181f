// FormatList: a scroll box of the main window that holds one list of format panels
// (inputList the input panels, outputList the output panels), top to bottom and as wide as the
// box, stacked by a layout (PanelStack). Drags that reach the box (on a panel or on the empty part below
// them) and right-clicks on the empty part are handed to the main window through the hooks below.
//
// Tab passes a list with panels by and visits its panels' controls; a list without panels is a Tab
// stop itself. Until one of its panels holds a size, a hint below the panels says what the list is
// for and that Insert adds a panel.
#pragma once

#include <QPointer>
#include <QScrollArea>
#include <functional>
#include <vector>

#include "ui/formats/FormatPanel.h"

class PanelStack;
class QLabel;

class FormatList : public QScrollArea {
  Q_OBJECT

 public:
  FormatList(const QString& name, QWidget* parent);

  // The parent of the panels.
  QWidget* Content() const { return widget(); }
  // Stacks panels in their order, from the top, without gaps, each as wide as the box's visible
  // area; the content is tall enough to scroll to the last one.
  void Restack(const FormatPanels& panels);

  // Whether the object dragged (source) may be dropped on target: the box itself or a panel in it.
  std::function<bool(QObject* source, QObject* target)> CanDrop;
  // A drop of source on target.
  std::function<void(QObject* target, QObject* source)> Dropped;
  // A right-click on the empty part of the box, at a global position.
  std::function<void(const QPoint& global_position)> ContextMenuRequested;

  // The panel at a position of the content, or the box itself when there is none.
  QObject* TargetAt(const QPoint& content_position) const;

  // The hint's text in the current language.
  void SetEmptyHint(const QString& text);
  QLabel* EmptyHint() const { return empty_hint_; }
  // Shows the hint exactly while no panel of the list holds a width or a height and the room below
  // the panels takes its text; the main window calls it when a panel's value was committed.
  void RefreshEmptyHint();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  PanelStack* stack_;
  QLabel* empty_hint_;
  // The panels of the last Restack; a deleted one drops out by itself.
  std::vector<QPointer<FormatPanel>> panels_;
  bool restacking_ = false;
};
