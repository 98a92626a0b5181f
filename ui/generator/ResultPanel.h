// ResultPanel: what the generator window's result panels (a found scheme, a found sheet) have in
// common. A right-click tells the window which panel was clicked and opens the window's result
// menu; moving the mouse with the left button down drags the panel, as a copy, onto the main
// window, which asks the panel for its description.
#pragma once

#include <QFrame>
#include <functional>

#include "ui/common/DragStart.h"

class QMenu;

class ResultPanel : public QFrame {
  Q_OBJECT

 public:
  // The handler of a right-click, given the panel, before the menu opens.
  using ContextHandler = std::function<void(QWidget* panel)>;

  // drag_picture_width: the widest the picture that a drag carries may be.
  ResultPanel(QWidget* parent, int drag_picture_width);

  // The menu shown on a right-click, and the handler run first. Not owned.
  virtual void SetPopup(QMenu* menu, ContextHandler handler);

 protected:
  void contextMenuEvent(QContextMenuEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  // Run when the left button goes down on the panel, which may start a drag.
  virtual void LeftButtonPressed() {}
  // Run on a double-click with the left button, after the press of its first click.
  virtual void LeftButtonDoubleClicked() {}

 private:
  int drag_picture_width_;
  QMenu* popup_menu_ = nullptr;
  ContextHandler context_handler_;
  DragStart drag_start_;
};
