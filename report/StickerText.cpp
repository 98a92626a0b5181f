#include "report/StickerText.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "engine/MultiLanguageSupport.h"
#include "report/TextFitting.h"

namespace {

// The longest run of whole words from the start of text that, with the ellipsis, fits width.
std::optional<std::string> WordsThatFit(const std::string& text, std::int32_t width, StickerTextRole role,
                                        const StickerTextMetrics& metrics) {
  for (std::string& shortened : ShortenedByWords(text)) {
    if (metrics.Width(shortened, role) <= width) return std::move(shortened);
  }
  return std::nullopt;
}

// The form of line that fits width; none when the line is left out.
std::optional<std::string> FittedForm(const StickerLine& line, std::int32_t width,
                                      const StickerTextMetrics& metrics, bool& whole) {
  for (std::size_t index = 0; index < line.Forms.size(); ++index) {
    if (metrics.Width(line.Forms[index], line.Role) <= width) {
      if (index > 0) whole = false;
      return line.Forms[index];
    }
  }
  whole = false;
  if (line.ShortenByWords) return WordsThatFit(line.Forms.back(), width, line.Role, metrics);
  return std::nullopt;
}

// A line too wide for one line written on two, broken between words: as many words as fit on the
// first, the rest on the second, which loses words from its end when they do not all fit (whole
// is then false). None when not even the first word fits.
std::optional<std::pair<std::string, std::string>> TwoLinesOf(const StickerLine& line, std::int32_t width,
                                                              const StickerTextMetrics& metrics,
                                                              bool& whole) {
  const std::string& text = line.Forms.front();
  for (std::size_t end = text.rfind(' '); end != std::string::npos && end > 0;
       end = text.rfind(' ', end - 1)) {
    const std::string first = text.substr(0, end);
    if (metrics.Width(first, line.Role) > width) continue;
    std::string rest = text.substr(end + 1);
    if (metrics.Width(rest, line.Role) <= width) return std::make_pair(first, rest);
    std::optional<std::string> shortened = WordsThatFit(rest, width, line.Role, metrics);
    if (!shortened) return std::nullopt;
    whole = false;
    return std::make_pair(first, *shortened);
  }
  return std::nullopt;
}

std::string SheetText(const PieceSticker& sticker, bool with_board, bool with_cut) {
  std::string text = Translate("Sheet") + " " + std::to_string(sticker.Sheet);
  if (with_board && sticker.Boards > 1) {
    text += " (" + std::to_string(sticker.Board) + "/" + std::to_string(sticker.Boards) + ")";
  }
  if (with_cut && sticker.FreeingCut > 0) {
    text += " \u00b7 " + Translate("cut") + " " + std::to_string(sticker.FreeingCut);
  }
  return text;
}

}  // namespace

std::string GrainMark(StickerGrain grain) {
  switch (grain) {
    case StickerGrain::AlongWidth:
      return "\u2194";
    case StickerGrain::AlongHeight:
      return "\u2195";
    case StickerGrain::MayTurn:
      break;
  }
  return "\u21bb";
}

std::vector<StickerLine> StickerLines(const PieceSticker& sticker) {
  std::vector<StickerLine> lines;
  if (!sticker.Label.empty()) lines.push_back({{sticker.Label}, StickerTextRole::Label, true, 2, true});
  const std::string size = sticker.Size.Text();
  lines.push_back({{size + "  " + GrainMark(sticker.Grain), size}, StickerTextRole::Size, false, 3, false});
  // Without the board, then without the cut: the sheet number is what finds the page.
  lines.push_back(
      {{SheetText(sticker, true, true), SheetText(sticker, false, true), SheetText(sticker, false, false)},
       StickerTextRole::Detail,
       false,
       1,
       false});
  if (!sticker.Job.empty()) lines.push_back({{sticker.Job}, StickerTextRole::Detail, true, 0, false});
  return lines;
}

FittedSticker FitStickerLines(const std::vector<StickerLine>& lines, std::int32_t width, std::int32_t height,
                              const StickerTextMetrics& metrics) {
  FittedSticker fitted;
  struct Kept {
    std::vector<std::string> Texts;  // one, or two for a wrapped line
    const StickerLine* Line;
  };
  std::vector<Kept> kept;
  for (const StickerLine& line : lines) {
    if (line.Wrap && metrics.Width(line.Forms.front(), line.Role) > width) {
      if (std::optional<std::pair<std::string, std::string>> two =
              TwoLinesOf(line, width, metrics, fitted.Whole)) {
        kept.push_back({{two->first, two->second}, &line});
        continue;
      }
    }
    if (std::optional<std::string> text = FittedForm(line, width, metrics, fitted.Whole)) {
      kept.push_back({{*text}, &line});
    }
  }
  const auto total_height = [&] {
    std::int32_t total = 0;
    for (const Kept& line : kept) {
      total += static_cast<std::int32_t>(line.Texts.size()) * metrics.LineHeight(line.Line->Role);
    }
    return total;
  };
  const auto lowest = [&kept] {
    return std::min_element(kept.begin(), kept.end(),
                            [](const Kept& a, const Kept& b) { return a.Line->Rank < b.Line->Rank; });
  };
  while (!kept.empty() && total_height() > height) {
    fitted.Whole = false;
    // The lines of rank 0 go first; then a wrapped line takes one line, shortened; then the
    // lines go by rank.
    if (lowest()->Line->Rank > 0) {
      const auto wrapped =
          std::find_if(kept.begin(), kept.end(), [](const Kept& line) { return line.Texts.size() > 1; });
      if (wrapped != kept.end()) {
        bool whole = false;
        if (std::optional<std::string> text = FittedForm(*wrapped->Line, width, metrics, whole)) {
          wrapped->Texts = {*text};
        } else {
          kept.erase(wrapped);
        }
        continue;
      }
    }
    kept.erase(lowest());
  }
  std::int32_t top = 0;
  for (const Kept& line : kept) {
    for (const std::string& text : line.Texts) {
      fitted.Lines.push_back({text, line.Line->Role, top});
      top += metrics.LineHeight(line.Line->Role);
    }
  }
  return fitted;
}
