#include "ui/common/ScreenPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <climits>

namespace {

// The frame a window manager usually gives a window: borders and a title bar.
constexpr QMargins kAssumedFrame(8, 32, 8, 8);

// The distance from point to rectangle along both axes added up; 0 inside.
int DistanceTo(const QRect& rectangle, const QPoint& point) {
  const int dx = std::max({rectangle.left() - point.x(), 0, point.x() - rectangle.right()});
  const int dy = std::max({rectangle.top() - point.y(), 0, point.y() - rectangle.bottom()});
  return dx + dy;
}

// The frame (title bar and borders) around window's client area. Until the window is shown the
// window manager has not told it, and a usual frame is assumed.
QMargins FrameOf(const QWidget& window) {
  if (!window.isVisible()) return kAssumedFrame;
  const QRect client = window.geometry();
  const QRect frame = window.frameGeometry();
  return QMargins(client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
                  frame.bottom() - client.bottom());
}

}  // namespace

QRect CentredShareOf(const QRect& available, double share) {
  const QSize size(static_cast<int>(available.width() * share), static_cast<int>(available.height() * share));
  QRect centred(QPoint(0, 0), size);
  centred.moveCenter(available.center());
  return centred;
}

QRect FitInto(const QRect& geometry, const QRect& available) {
  if (available.isEmpty()) return geometry;
  QRect fitted(geometry.topLeft(), geometry.size().boundedTo(available.size()));
  fitted.moveLeft(std::clamp(fitted.left(), available.left(), available.right() + 1 - fitted.width()));
  fitted.moveTop(std::clamp(fitted.top(), available.top(), available.bottom() + 1 - fitted.height()));
  return fitted;
}

QRect AvailableAreaFor(const QRect& geometry) {
  const QPoint centre = geometry.center();
  QScreen* nearest = nullptr;
  int nearest_distance = INT_MAX;
  for (QScreen* screen : QGuiApplication::screens()) {
    const int distance = DistanceTo(screen->geometry(), centre);
    if (distance < nearest_distance) {
      nearest = screen;
      nearest_distance = distance;
    }
  }
  if (nearest == nullptr) nearest = QGuiApplication::primaryScreen();
  return nearest != nullptr ? nearest->availableGeometry() : QRect();
}

QSize LargestClientSize(const QWidget& window) {
  const QMargins margins = FrameOf(window);
  const QRect frame(window.pos(), window.size().grownBy(margins));
  const QRect available = AvailableAreaFor(frame);
  // Without a screen nothing limits the window.
  if (available.isEmpty()) return QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  return available.size().shrunkBy(margins).expandedTo(QSize(0, 0));
}

void KeepOnScreen(QWidget& window) {
  // The frame must be reachable too; the window's position is its frame's.
  const QMargins margins = FrameOf(window);
  const QRect frame(window.pos(), window.size().grownBy(margins));
  const QRect fitted = FitInto(frame, AvailableAreaFor(frame));
  if (fitted == frame) return;
  window.resize(fitted.size().shrunkBy(margins));
  window.move(fitted.topLeft());
}
