// Reading a PDF that Qt wrote, for tests of the printed pages: its page objects, and its text as
// poppler's pdftotext reads it (tests skip where poppler-utils is not installed).
#pragma once

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

// The page objects of a PDF ("/Type /Page", not the "/Type /Pages" of the page tree).
inline int PdfPageObjects(const std::vector<std::uint8_t>& bytes) {
  const std::string text(bytes.begin(), bytes.end());
  const std::string key = "/Type /Page";
  int pages = 0;
  for (std::size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + 1)) {
    if (at + key.size() >= text.size() || text[at + key.size()] != 's') ++pages;
  }
  return pages;
}

// The text of each page of the PDF file at pdf_path as `pdftotext -layout` lays it out; nullopt
// when pdftotext is not installed or cannot read the file. REQUIRES: the path has no quote.
inline std::optional<std::vector<std::string>> PdfPageTexts(const std::string& pdf_path) {
  const std::string text_path = pdf_path + ".txt";
  const std::string command = "pdftotext -layout '" + pdf_path + "' '" + text_path + "' 2>/dev/null";
  if (std::system(command.c_str()) != 0) return std::nullopt;
  std::ifstream file(text_path, std::ios::binary);
  std::stringstream all;
  all << file.rdbuf();
  // Pages end with a form feed.
  std::vector<std::string> pages;
  std::string page;
  for (std::istringstream stream(all.str()); std::getline(stream, page, '\f');) pages.push_back(page);
  return pages;
}

// The text of the PDF file at pdf_path in the order it was drawn (`pdftotext -raw`), pages ending
// with a form feed; nullopt as for PdfPageTexts.
inline std::optional<std::string> PdfDrawnText(const std::string& pdf_path) {
  const std::string text_path = pdf_path + ".raw.txt";
  const std::string command = "pdftotext -raw '" + pdf_path + "' '" + text_path + "' 2>/dev/null";
  if (std::system(command.c_str()) != 0) return std::nullopt;
  std::ifstream file(text_path, std::ios::binary);
  std::stringstream all;
  all << file.rdbuf();
  return all.str();
}

// One sheet of a printed scheme as its pages read: the number of cuts its first page gives
// ("Cuts: N") and how often each number stands in a row of its cut list, over its first page and
// the pages that go on with it.
struct PrintedCutList {
  std::int64_t Cuts = 0;
  std::map<std::int64_t, int> RowNumbers;
};

// The cut lists of the English pages of a printed scheme, sheet by sheet. A row of a cut list is
// its number followed by its direction ("12  horizontal  300  2800"); groups printed side by side
// share lines of the text.
inline std::vector<PrintedCutList> PrintedCutLists(const std::vector<std::string>& pages) {
  static const std::regex totals(R"(Cuts: (\d+), cut length)");
  static const std::regex row(R"((\d+) +(vertical|horizontal)(, edge trim)? +\d+ +\d+)");
  std::vector<PrintedCutList> sheets;
  for (const std::string& page : pages) {
    std::smatch match;
    if (std::regex_search(page, match, totals)) sheets.push_back({std::stoll(match[1]), {}});
    if (sheets.empty()) continue;
    for (auto found = std::sregex_iterator(page.begin(), page.end(), row); found != std::sregex_iterator();
         ++found) {
      ++sheets.back().RowNumbers[std::stoll((*found)[1])];
    }
  }
  return sheets;
}
