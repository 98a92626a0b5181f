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

void KeepOnScreen(QWidget& window) {
  // The frame (title bar and borders) counts: it must be reachable too. Until the window is shown
  // the window manager has not told it, and a usual frame is assumed; the window's position is
  // its frame's in both cases.
  const QMargins margins = window.isVisible() ? QMargins(window.geometry().left() - window.frameGeometry().left(),
                                                         window.geometry().top() - window.frameGeometry().top(),
                                                         window.frameGeometry().right() - window.geometry().right(),
                                                         window.frameGeometry().bottom() - window.geometry().bottom())
                                              : kAssumedFrame;
  const QRect frame(window.pos(), window.size().grownBy(margins));
  const QRect fitted = FitInto(frame, AvailableAreaFor(frame));
  if (fitted == frame) return;
  window.resize(fitted.size().shrunkBy(margins));
  window.move(fitted.topLeft());
}
