#include "ui/common/ToolWindowPlacement.h"

#include <QMainWindow>
#include <QMenuBar>
#include <QWidget>
#include <algorithm>

#include "ui/common/ScreenPlacement.h"

namespace {

// The frame (title bar and borders) around window's client area; a usual one until the window
// manager has told it.
QMargins FrameMarginsOf(const QWidget& window) {
  if (!window.isVisible() || window.frameGeometry() == window.geometry()) return QMargins(8, 32, 8, 8);
  const QRect client = window.geometry();
  const QRect frame = window.frameGeometry();
  return QMargins(client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
                  frame.bottom() - client.bottom());
}

}  // namespace

QRect MovedClearOf(const QRect& frame, const QRect& banned, const QRect& available, int minimum_height) {
  if (banned.isEmpty() || !frame.intersects(banned)) return frame;
  // Below: the same left edge, the top under the banned area, as tall as the room allows.
  const int room_below = available.bottom() - banned.bottom();
  if (room_below >= minimum_height) {
    QRect below = frame;
    below.moveTop(banned.bottom() + 1);
    below.setHeight(std::min(frame.height(), room_below));
    return below;
  }
  // Beside: the same top, just past the banned area's right or left edge.
  if (available.right() - banned.right() >= frame.width()) {
    QRect beside = frame;
    beside.moveLeft(banned.right() + 1);
    return beside;
  }
  if (banned.left() - available.left() >= frame.width()) {
    QRect beside = frame;
    beside.moveRight(banned.left() - 1);
    return beside;
  }
  return frame;
}

QRect MainMenuBarArea(const QWidget& window) {
  const auto* main = qobject_cast<const QMainWindow*>(
      window.parentWidget() != nullptr ? window.parentWidget()->window() : nullptr);
  if (main == nullptr || !main->isVisible()) return QRect();
  const QMenuBar* bar =
      main->menuWidget() != nullptr ? qobject_cast<const QMenuBar*>(main->menuWidget()) : nullptr;
  if (bar == nullptr || !bar->isVisible()) return QRect();
  return QRect(bar->mapToGlobal(QPoint(0, 0)), bar->size());
}

void PlaceToolWindow(QWidget& tool) {
  // Until the window manager has framed the window, its place is its client area's, and the frame
  // it will get is assumed: a usual one, larger than most, so the real frame errs on the safe side.
  const QMargins margins = FrameMarginsOf(tool);
  const QRect frame = tool.geometry().marginsAdded(margins);
  const QRect available = AvailableAreaFor(frame);
  const QRect on_screen = FitInto(frame, available);
  const int minimum_frame_height = tool.minimumHeight() + margins.top() + margins.bottom();
  const QRect placed = MovedClearOf(on_screen, MainMenuBarArea(tool), available, minimum_frame_height);
  // The client area is placed, so the window manager puts its frame around it where it belongs.
  if (placed != frame) tool.setGeometry(placed.marginsRemoved(margins));
}
