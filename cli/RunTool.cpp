#include <exception>
#include <map>
#include <string>
#include <string_view>

#include "cli/CommandLine.h"
#include "cli/Commands.h"
#include "engine/DataError.h"
#include "engine/QuotedText.h"

namespace {

// Messages may carry outside text (a file name, a field of a list): whatever the quoting of their
// fields left, no control character but the line breaks of the message itself reaches the
// terminal as it is.
std::string Shown(const std::string& message) {
  std::string shown;
  std::size_t start = 0;
  for (std::size_t end; (end = message.find('\n', start)) != std::string::npos; start = end + 1) {
    shown += EscapedText(std::string_view(message).substr(start, end - start)) + "\n";
  }
  return shown + EscapedText(std::string_view(message).substr(start));
}

}  // namespace

int RunTool(const std::vector<std::string>& words, std::ostream& out, std::ostream& err) {
  if (words.empty() || words[0] == "--help" || words[0] == "-h" || words[0] == "help") {
    (words.empty() ? err : out) << UsageText();
    return words.empty() ? kExitUsage : kExitSuccess;
  }
  const std::map<std::string, int (*)(const Arguments&, std::ostream&, std::ostream&)> commands = {
      {"import", RunImport}, {"export", RunExport}, {"info", RunInfo}, {"generate", RunGenerate}, {"optimize", RunOptimize}, {"excesses", RunExcesses},
      {"print", RunPrint}};
  const auto command = commands.find(words[0]);
  try {
    if (command == commands.end()) throw UsageError("unknown command " + words[0]);
    return command->second(Arguments(words.begin() + 1, words.end()), out, err);
  } catch (const UsageError& error) {
    err << "trimora-cli: " << Shown(error.what()) << "\nRun \"trimora-cli --help\" for the usage.\n";
    return kExitUsage;
  } catch (const DataError& error) {
    err << "trimora-cli: " << Shown(error.what()) << "\n";
    return kExitFile;
  } catch (const std::exception& error) {
    err << "trimora-cli: internal error: " << Shown(error.what()) << "\n";
    return kExitInternal;
  }
}
