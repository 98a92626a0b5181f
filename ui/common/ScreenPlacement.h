// Where windows open: the main window's first place on a screen, and every window kept whole on
// the screen it belongs to, whatever place the state file or a computed offset gave it. Used by
// the main window at start and by the state record and the tool windows when they show.
#pragma once

#include <QRect>
#include <QSize>

class QWidget;

// The share of the screen's free area (without panels and docks) the main window takes at its
// first start, in both directions.
inline constexpr double kFirstStartScreenShare = 0.8;

// A rectangle share times available's size, centred in available.
QRect CentredShareOf(const QRect& available, double share);

// geometry moved (and, where it is larger, shrunk) so that it lies whole in available; the place
// nearest to the one asked. A rectangle that already fits is returned as it is.
QRect FitInto(const QRect& geometry, const QRect& available);

// The free area of the screen geometry belongs to: the screen holding its centre, else the one
// nearest to it, else the primary screen.
QRect AvailableAreaFor(const QRect& geometry);

// The largest client area (the window without its frame) that fits whole on window's screen: its
// free area less the frame (a usual frame while the window is not shown); unbounded without a
// screen.
QSize LargestClientSize(const QWidget& window);

// Moves and shrinks window (a top-level widget) so that its frame lies whole on its screen.
void KeepOnScreen(QWidget& window);
