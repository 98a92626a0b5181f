// Counting the pages of a PDF that Qt wrote, for tests of the printed pages.
#pragma once

#include <cstdint>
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
