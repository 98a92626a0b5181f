// The colours of found schemes and sheets in the generator window: a scheme panel and the sheets
// drawn on it are light green; a selected scheme panel is brighter by kSelectedLift in each channel.
#pragma once

#include <QColor>

inline constexpr int kSelectedLift = 32;

inline QColor SchemeGreen() { return QColor(175, 223, 175); }

// colour with lift added to each channel (a negative lift takes it off again).
inline QColor Lifted(const QColor& colour, int lift) {
  return QColor(colour.red() + lift, colour.green() + lift, colour.blue() + lift);
}
