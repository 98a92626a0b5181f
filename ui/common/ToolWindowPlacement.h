// Tool windows (generator, information, library): how they sit above their main window and where
// they open. A tool window is transient for its main window, so the window manager keeps it above
// that window only and never above another program; its first or stored place is kept whole on a
// screen and clear of the main window's menu bar, which must stay reachable.
#pragma once

#include <QRect>
#include <Qt>

class QWidget;

// The window flags of every tool window: a title with a close button, no stay-on-top.
inline constexpr Qt::WindowFlags kToolWindowFlags =
    Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;

// frame moved so that it does not cover banned, inside available: below banned where there is room
// for at least minimum_height (shrunk to the room left), else beside it (right, then left) where
// its width fits, else as it was. A frame clear of banned is returned as it is.
QRect MovedClearOf(const QRect& frame, const QRect& banned, const QRect& available, int minimum_height);

// The menu bar of window's main window in screen coordinates; empty when it has none on show.
QRect MainMenuBarArea(const QWidget& window);

// Keeps tool (a top-level window with a main window as its parent) whole on its screen and clear
// of its main window's menu bar. Called when it shows.
void PlaceToolWindow(QWidget& tool);
