/*
 * Looks the --lang value up by exact spelling and switches the shared language object only on a
 * match, so an unknown name changes nothing before the throw.
 */
#include "cli/LanguageOption.h"

#include "engine/MultiLanguageSupport.h"

void SetLanguageOption(const CommandLine& line) {
  const auto language = line.Value("--lang");
  if (!language) return;
  MultiLanguageSupport& languages = Languages();
  for (int i = 0; i < languages.LanguageCount(); ++i) {
    if (languages.LanguageName(i) == *language) {
      languages.SetLanguage(*language);
      return;
    }
  }
  throw UsageError("unknown language " + *language + " (English, Ukrainian or Russian)");
}
