// AppIcon: the program's pictures drawn in code (the toolkit build has no SVG reader): the window
// icon of every window and the logo of the About box. They show the same thing as
// packaging/trimora.svg, the icon installed for the desktop: a stock sheet cut into pieces by
// guillotine cuts, with the off-cut left plain.
#pragma once

#include <QIcon>
#include <QPixmap>

// The window icon, at the usual icon sizes. Prefers the icon installed in the desktop's icon theme
// under the name "trimora", so the window and the launcher show the same picture.
QIcon AppIcon();

// The About box's logo, width by height pixels, sharp on high-density screens (drawn at the
// screen's device pixel ratio).
// REQUIRES: width > 0, height > 0.
QPixmap ProductLogo(int width, int height, qreal device_pixel_ratio);
