#include <exception>
#include <map>

#include "cli/CommandLine.h"
#include "cli/Commands.h"
#include "engine/DataError.h"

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
    err << "trimora-cli: " << error.what() << "\nRun \"trimora-cli --help\" for the usage.\n";
    return kExitUsage;
  } catch (const DataError& error) {
    err << "trimora-cli: " << error.what() << "\n";
    return kExitFile;
  } catch (const std::exception& error) {
    err << "trimora-cli: internal error: " << error.what() << "\n";
    return kExitInternal;
  }
}
