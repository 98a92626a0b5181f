#include "engine/MultiLanguageSupport.h"

#include <algorithm>
#include <iterator>

#include "engine/LanguageTable.h"

MultiLanguageSupport::MultiLanguageSupport() {
  // English maps every key to itself, so an English lookup reads as the key even once the
  // language is set.
  MLLanguageStrings& ukrainian = languages_["Ukrainian"];
  MLLanguageStrings& english = languages_["English"];
  MLLanguageStrings& russian = languages_["Russian"];
  for (const LanguageTableRow& row : LanguageTableRows()) {
    ukrainian[row.English] = row.Ukrainian;
    english[row.English] = row.English;
    russian[row.English] = row.Russian;
  }
}

void MultiLanguageSupport::SetLanguage(const std::string& identifier) {
  current_language_ = identifier;
  // By index, not by iterator: a listener that registers another one while it runs grows the
  // list, which must not leave the loop reading freed storage.
  for (std::size_t i = 0; i < listeners_.size(); ++i) listeners_[i]->LanguageChanged();
}

int MultiLanguageSupport::LanguageCount() const {
  return static_cast<int>(languages_.size());
}

std::string MultiLanguageSupport::LanguageName(int index) const {
  if (index < 0 || index >= LanguageCount()) return {};
  return std::next(languages_.begin(), index)->first;
}

std::string MultiLanguageSupport::Translate(const std::string& key) const {
  // find, never operator[]: a lookup must not add a language or a key.
  const auto language = languages_.find(current_language_);
  if (language == languages_.end()) return key;
  const auto text = language->second.find(key);
  if (text == language->second.end() || text->second.empty()) return key;
  return text->second;
}

void MultiLanguageSupport::AddListener(LanguageChangeEvent* listener) {
  listeners_.push_back(listener);
  listener->LanguageChanged();
}

bool MultiLanguageSupport::RemoveListener(LanguageChangeEvent* listener) {
  const auto found = std::find(listeners_.begin(), listeners_.end(), listener);
  if (found == listeners_.end()) return false;
  listeners_.erase(found);
  return true;
}

MultiLanguageSupport& Languages() {
  static MultiLanguageSupport languages;
  return languages;
}

std::string Translate(const std::string& key) {
  return Languages().Translate(key);
}
