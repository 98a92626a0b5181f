// TableCell: one text of a printed table with the way it is aligned in its box. StringTable keeps
// these; the printout draws them cell by cell.
#pragma once

#include <cstdint>
#include <string>

// Where a text lies in its box. The values are the ones the printout has always used.
enum class TextAlignment : std::uint8_t {
  Centred = 0,
  Left = 1,
  Right = 2,
};

struct TableCell {
  std::string Text;
  // A cell that was never written is empty and left-aligned.
  TextAlignment Alignment = TextAlignment::Left;
};
