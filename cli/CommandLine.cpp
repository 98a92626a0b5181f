/*
 * Sorts the words of a command into positional arguments, flags and option values in one pass, and
 * turns the stored texts into typed values later, when a command asks for them. Parse therefore
 * checks only names, repetitions and counts; a malformed number surfaces when its getter is
 * called. The typed getters go through Value, treat an absent option as a fallback or an empty
 * optional, and throw UsageError for a text they can't accept.
 */
#include "cli/CommandLine.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

#include "engine/NumberTexts.h"

CommandLine CommandLine::Parse(const std::vector<std::string>& arguments, const CommandSyntax& syntax) {
  CommandLine line;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    std::string word = arguments[i];
    // An empty word, a lone "-" and "--" count as positional. "--" does not end the options: the
    // words after it go through the same test.
    if (word.size() < 2 || word[0] != '-' || word == "--") {
      line.positional_.push_back(word);
      continue;
    }
    // Only the first '=' splits, so a value may contain more of them. "--kerf=4" becomes the word
    // "--kerf" with "4" attached; "--kerf=" attaches an empty text, which still counts as a value.
    std::optional<std::string> attached;
    if (const auto equals = word.find('='); equals != std::string::npos) {
      attached = word.substr(equals + 1);
      word.erase(equals);
    }
    // A flag written with "=value" does not match here and ends as an unknown option, unless the
    // syntax also lists it as a value option.
    if (syntax.flags.count(word) != 0 && !attached) {
      if (!line.flags_.insert(word).second) throw UsageError("the option " + word + " is given twice");
    } else if (syntax.value_options.count(word) != 0) {
      if (line.values_.count(word) != 0) throw UsageError("the option " + word + " is given twice");
      if (!attached) {
        if (i + 1 >= arguments.size()) throw UsageError("the option " + word + " needs a value");
        // The next word is taken whatever it looks like, so "--kerf -1" stores "-1" and leaves the
        // refusal to the getter. The increment keeps the loop from reading the value again as an
        // option.
        attached = arguments[++i];
      }
      line.values_[word] = *attached;
    } else {
      throw UsageError("unknown option " + word);
    }
  }
  if (line.positional_.size() != syntax.positional_count) {
    // With an expected count of 0 the mismatch means there is at least one positional argument, so
    // front() has an element.
    throw UsageError(syntax.positional_count == 0 ? "unexpected argument " + line.positional_.front()
                     : line.positional_.size() < syntax.positional_count ? "a file name is missing"
                                                                         : "too many file names");
  }
  return line;
}

std::optional<std::string> CommandLine::Value(const std::string& name) const {
  const auto found = values_.find(name);
  if (found == values_.end()) return std::nullopt;
  return found->second;
}

// Only absence is refused here; an option given with an empty value passes.
std::string CommandLine::Required(const std::string& name) const {
  const auto value = Value(name);
  if (!value) throw UsageError("the option " + name + " is required");
  return *value;
}

long long CommandLine::Integer(const std::string& name, long long fallback, long long minimum,
                               long long maximum) const {
  const auto text = Value(name);
  // The fallback is returned as it is, without the range check, so it may lie outside minimum to
  // maximum as a mark for "not given".
  if (!text) return fallback;
  const std::optional<std::int64_t> value = WholeNumberFromText(*text);
  if (!value || *value < minimum || *value > maximum) {
    throw UsageError("the option " + name + " takes a whole number from " + std::to_string(minimum) + " to " +
                     std::to_string(maximum));
  }
  return *value;
}

std::int32_t CommandLine::RuledValue(const std::string& name, std::int32_t fallback, ValueField field) const {
  const auto text = Value(name);
  if (!text) return fallback;
  const std::optional<std::int64_t> value = WholeNumberFromText(*text);
  if (!value) throw UsageError("the option " + name + " takes " + ValueRequirement(field));
  // Refused separately from a text that is no number, so that the message can quote the value. The
  // cast below keeps the value only as long as the rule of each field stays within 32 bits.
  if (!IsAllowedValue(field, *value))
    throw UsageError("the option " + name + ": " + ValueRefusal(field, *value));
  return static_cast<std::int32_t>(*value);
}

std::optional<FormatRectangle> CommandLine::Size(const std::string& name) const {
  const auto text = Value(name);
  if (!text) return std::nullopt;
  // Splits at the first cross: "500x300" gives "500" and "300". In "5x3x2" the second part is
  // "3x2", no whole number, so the size is refused.
  const std::size_t cross = text->find_first_of("xX");
  const auto side = [&](std::string_view part) -> std::optional<std::int32_t> {
    const std::optional<std::int64_t> value = WholeNumberFromText(part);
    if (!value || *value < 1 || *value > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
    return static_cast<std::int32_t>(*value);
  };
  if (cross != std::string::npos) {
    const std::string_view whole(*text);
    const auto width = side(whole.substr(0, cross));
    const auto height = side(whole.substr(cross + 1));
    if (width && height) return FormatRectangle(*width, *height);
  }
  throw UsageError("the option " + name + " takes a size WxH of whole numbers above 0, such as 500x300");
}

std::optional<long double> ParseRealNumber(std::string text) {
  const char separator = DecimalSeparator();
  // The point stays valid beside the system's separator: with a comma, "0,5" and "0.5" both read
  // as 0.5. "1.000,5" turns into "1.000.5", which the end check below refuses.
  if (separator != '.') std::replace(text.begin(), text.end(), separator, '.');
  // One plus sign is taken as the windows and the whole numbers take it; from_chars takes none.
  if (text.size() > 1 && text[0] == '+' && text[1] != '-' && text[1] != '+') text.erase(0, 1);
  long double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Reading must stop exactly at the end of the text; otherwise "5s" would pass as 5.
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  // from_chars also reads "nan" and "inf".
  if (!std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<TimeLimit> CommandLine::Seconds(const std::string& name) const {
  const auto text = Value(name);
  if (!text) return std::nullopt;
  const auto value = ParseRealNumber(*text);
  // A text that is no number and a number outside the limits both leave limit empty and share one
  // message.
  const auto limit = value ? TimeLimitOfSeconds(*value) : std::nullopt;
  if (!limit) {
    throw UsageError("the option " + name + " takes a number of seconds above 0 and at most " +
                     std::to_string(static_cast<long long>(kMaxTimeLimitSeconds)));
  }
  return limit;
}

// The default of 1 is compared with results too, so with 0 results this throws even when --pick is
// absent; call it only when there is something to pick. The cast can't lose digits, as maximum is
// itself a 32-bit number.
std::int32_t CommandLine::Pick(std::int32_t results, std::int32_t maximum) const {
  const auto pick = static_cast<std::int32_t>(Integer("--pick", 1, 1, maximum));
  if (pick > results) {
    throw UsageError("--pick " + std::to_string(pick) + " asks for more than the " + std::to_string(results) +
                     " results kept (see --results)");
  }
  return pick;
}

std::optional<std::string> CommandLine::Keyword(const std::string& name, const std::vector<std::string>& words) const {
  const auto text = Value(name);
  if (!text) return std::nullopt;
  const auto lower = [](std::string word) {
    // Taken as unsigned char because tolower is undefined for negative values, which a plain char
    // can hold for bytes above 127.
    std::transform(word.begin(), word.end(), word.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return word;
  };
  for (const std::string& word : words) {
    if (lower(*text) == lower(word)) return word;
  }
  std::string list;
  for (std::size_t index = 0; index < words.size(); ++index) {
    // For length, width and any this builds "length, width or any": a comma before each middle
    // word, "or" before the last.
    if (index > 0) list += index + 1 == words.size() ? " or " : ", ";
    list += words[index];
  }
  throw UsageError("the option " + name + " takes " + list);
}
