// DragStart: tells when a press of the left mouse button on a widget has become a drag, that is
// when the mouse has moved the system's drag distance from the press with the button still down.
// A press starts one drag at most. The widgets that can be dragged keep one and feed it their
// press and move events.
#pragma once

#include <QPoint>

class QMouseEvent;

class DragStart {
 public:
  // A press of the left button arms it; any other press disarms it.
  void Press(const QMouseEvent& event);
  // True, once per press, when event carries the mouse far enough with the left button down.
  bool Begins(const QMouseEvent& event);

 private:
  QPoint press_position_;
  bool armed_ = false;
};
