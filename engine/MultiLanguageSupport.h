// The built-in language table: every text the program shows is written in code as its English key
// and looked up here at the moment it is shown. English, Ukrainian and Russian are built in; the
// current language can change while the program runs, and listeners hear every change.
#pragma once

#include <map>
#include <string>
#include <vector>

// A listener of language changes; it reads its texts again with Translate.
class LanguageChangeEvent {
 public:
  virtual void LanguageChanged() = 0;

 protected:
  ~LanguageChangeEvent() = default;
};

// English key -> text in one language.
using MLLanguageStrings = std::map<std::string, std::string>;
// Language identifier ("English", "Russian", "Ukrainian") -> its texts; ordered by identifier.
using MLLanguages = std::map<std::string, MLLanguageStrings>;
// Registered listeners in registration order; not owned.
using AutoLanguageObjects = std::vector<LanguageChangeEvent*>;

class MultiLanguageSupport {
 public:
  // Builds the complete table; the current language starts empty (every lookup gives its key).
  MultiLanguageSupport();

  // Makes identifier current and notifies every listener in registration order, also when the
  // identifier did not change.
  void SetLanguage(const std::string& identifier);
  const std::string& CurrentLanguage() const { return current_language_; }
  int LanguageCount() const;
  // The i-th identifier in table order (0 English, 1 Russian, 2 Ukrainian); "" when out of range.
  std::string LanguageName(int index) const;
  // The current language's text for key; the key itself when the language, the key or its text
  // is missing or empty.
  std::string Translate(const std::string& key) const;
  // Appends the listener and runs it at once, so it shows the right texts from its first moment.
  void AddListener(LanguageChangeEvent* listener);
  // Removes its first occurrence; answers whether it was registered. Call before destroying it.
  bool RemoveListener(LanguageChangeEvent* listener);

 private:
  std::string current_language_;
  MLLanguages languages_;
  AutoLanguageObjects listeners_;
};

// The one process-wide table, built on first use.
MultiLanguageSupport& Languages();
// Languages().Translate(key).
std::string Translate(const std::string& key);
