/*
 * Measures each move against the stored press point, adding both axes: 6 right and 4 down count as
 * 10.
 */
#include "ui/common/DragStart.h"

#include <QApplication>
#include <QMouseEvent>

void DragStart::Press(const QMouseEvent& event) {
  armed_ = event.button() == Qt::LeftButton;
  press_position_ = event.position().toPoint();
}

bool DragStart::Begins(const QMouseEvent& event) {
  if (!armed_ || !(event.buttons() & Qt::LeftButton) ||
      (event.position().toPoint() - press_position_).manhattanLength() < QApplication::startDragDistance()) {
    return false;
  }
  // Later moves of this press answer false.
  armed_ = false;
  return true;
}
