// TextFitting: how a text too wide for its room is made shorter everywhere the program writes into
// a small box (the pieces of the sheet editor, of the generator's found sheets and of the printed
// drawings; the stickers): only by whole words from its end, marked with "…", or by leaving a part
// out. A size or a number is never cut: "320 X 56" for a piece of 320 X 564 would read as another
// size. Measuring is left to the caller, so that each surface measures in its own font and tests
// in characters.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

// The forms of text that keep its first words and lose the others, longest first, each ending in
// "…": "Left side panel" gives "Left side…" and "Left…". None for a text of one word.
std::vector<std::string> ShortenedByWords(const std::string& text);

// What is written on a piece: its size and its label, whole or shortened.
struct PieceTextForm {
  std::string Size;   // "320 X 564"; never shortened
  std::string Label;  // the label, its shortened form ("Left side…"), or empty when left out

  // Size and label on one line, as a drawing writes them: "320 X 564 Left side".
  std::string OneLine() const;
  bool operator==(const PieceTextForm&) const = default;
};

// The forms of a piece's text, longest first: the label whole, the label losing its words from
// the end (ShortenedByWords), then the size alone. An empty label gives the size alone.
std::vector<PieceTextForm> PieceTextForms(const std::string& size, const std::string& label);

// The first form of PieceTextForms(size, label) that fits says fits; none when not even the size
// alone does, and the piece's text is then left out.
std::optional<PieceTextForm> FitPieceText(const std::string& size, const std::string& label,
                                          const std::function<bool(const PieceTextForm&)>& fits);
