// The colours of the main scheme's sheets: the thumbnails in the strip and the nested panels of
// the sheet view. A colour tells the user at a glance whether a piece fits, lies as its format
// allows, or is still waiting for its first rebuild.
#pragma once

#include <QColor>

// Every visual format at creation; a piece that fits and lies as allowed; a sheet without faults.
inline constexpr QColor kLightGreen{175, 223, 175};
// A free rest.
inline constexpr QColor kDarkGreen{111, 159, 111};
// A new piece before its first rebuild.
inline constexpr QColor kPaleGreen{207, 255, 207};
// A piece turned although its format may not be turned; a sheet holding one.
inline constexpr QColor kYellow{223, 223, 159};
// A piece larger than its rest; a sheet holding one.
inline constexpr QColor kPink{223, 175, 175};
// What is added to each of red, green and blue of the active sheet's thumbnail (0 to 255 scale).
inline constexpr int kActiveBrightening = 32;
