/*
 * Builds shorter and shorter forms of a text, longest first, and picks the first one a caller's
 * test accepts.
 */
#include "report/TextFitting.h"

namespace {

constexpr const char* kEllipsis = "\u2026";

}  // namespace

std::vector<std::string> ShortenedByWords(const std::string& text) {
  std::vector<std::string> forms;
  // Stopping at end 0 keeps end - 1 from wrapping round. "A  B C" gives "A  B…", then "A…" once,
  // though two blanks follow the A.
  for (std::size_t end = text.rfind(' '); end != std::string::npos && end > 0;
       end = text.rfind(' ', end - 1)) {
    std::string shortened = text.substr(0, end);
    // Blanks between words belong to neither.
    while (!shortened.empty() && shortened.back() == ' ') shortened.pop_back();
    if (shortened.empty()) break;
    // Several blanks in a row would give the same form more than once.
    if (!forms.empty() && forms.back() == shortened + kEllipsis) continue;
    forms.push_back(shortened + kEllipsis);
  }
  return forms;
}

std::string PieceTextForm::OneLine() const {
  return Label.empty() ? Size : Size + " " + Label;
}

std::vector<PieceTextForm> PieceTextForms(const std::string& size, const std::string& label) {
  std::vector<PieceTextForm> forms;
  if (!label.empty()) {
    forms.push_back({size, label});
    for (std::string& shortened : ShortenedByWords(label)) forms.push_back({size, std::move(shortened)});
  }
  // The size alone closes the list, so it is never empty.
  forms.push_back({size, std::string()});
  return forms;
}

std::optional<PieceTextForm> FitPieceText(const std::string& size, const std::string& label,
                                          const std::function<bool(const PieceTextForm&)>& fits) {
  // The test may itself write the text, as PieceLabelCanvas does, so no form is tried after an
  // accepted one.
  for (PieceTextForm& form : PieceTextForms(size, label)) {
    if (fits(form)) return std::move(form);
  }
  return std::nullopt;
}
