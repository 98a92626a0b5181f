// The command line of trimora-cli: a command word, positional arguments and --options.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/FormatRectangle.h"
#include "engine/ValueRules.h"
#include "search/TimeLimit.h"

// Wrong usage: the tool prints the message and its usage and exits with status 1.
class UsageError : public std::runtime_error {
 public:
  explicit UsageError(const std::string& message) : std::runtime_error(message) {}
};

// What one command accepts: options that take a value ("--kerf N", also "--kerf=N") and flags.
struct CommandSyntax {
  std::set<std::string> value_options;
  std::set<std::string> flags;
  std::size_t positional_count = 0;
};

// A real number written with '.' or with the system's decimal separator, with at most one sign
// ('+' or '-'); none for any other text, "nan" and "inf" included (no setting means them).
std::optional<long double> ParseRealNumber(std::string text);

class CommandLine {
 public:
  // Parses the arguments after the command word. Throws UsageError for an unknown option, a
  // missing value, a repeated option or the wrong number of positional arguments.
  static CommandLine Parse(const std::vector<std::string>& arguments, const CommandSyntax& syntax);

  const std::vector<std::string>& Positional() const { return positional_; }
  bool Has(const std::string& name) const { return values_.count(name) != 0 || flags_.count(name) != 0; }
  std::optional<std::string> Value(const std::string& name) const;
  // The value of a required option; throws UsageError naming it when absent.
  std::string Required(const std::string& name) const;
  // Whole-number options are read by the rule of every door (WholeNumberFromText of
  // engine/NumberTexts.h): one optional sign, '+' or '-', then digits only.
  // A whole-number option in [minimum, maximum]; fallback when absent; UsageError otherwise.
  long long Integer(const std::string& name, long long fallback, long long minimum, long long maximum) const;
  // A whole-number option that the rule of ValueRules lets in as field; fallback when absent.
  // Throws UsageError("the option --kerf: width of cut -1, expected a whole number of at least 0")
  // for a value the rule refuses, and UsageError("the option --kerf takes a whole number of at
  // least 0") for a text that is no whole number.
  std::int32_t RuledValue(const std::string& name, std::int32_t fallback, ValueField field) const;
  // A size written "WxH" (an 'x' or 'X' between two whole numbers from 1 to 2147483647, such as
  // "500x300"); none when absent. Throws UsageError("the option --remnants takes a size WxH of
  // whole numbers above 0, such as 500x300") otherwise.
  std::optional<FormatRectangle> Size(const std::string& name) const;
  // A time limit in seconds, above 0 and at most kMaxTimeLimitSeconds, written with '.' or the
  // system's decimal separator; none when absent. A limit shorter than the clock's tick is one
  // tick. Throws UsageError("the option --seconds takes a number of seconds above 0 and at most
  // 1000000000") otherwise ("inf", "nan" and numbers too large for the clock included).
  std::optional<TimeLimit> Seconds(const std::string& name) const;
  // One of the words of an option that names a choice (compared without regard to case, answered
  // as written in words); none when absent. Throws UsageError("the option --first-cut takes length,
  // width or any") for any other word. REQUIRES: words not empty.
  std::optional<std::string> Keyword(const std::string& name, const std::vector<std::string>& words) const;
  // --pick: which of the results kept a command writes, 1 when absent; UsageError when it is not a
  // whole number from 1 to maximum or asks for more than results.
  std::int32_t Pick(std::int32_t results, std::int32_t maximum) const;

 private:
  std::vector<std::string> positional_;
  std::map<std::string, std::string> values_;
  std::set<std::string> flags_;
};
