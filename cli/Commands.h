// The commands of trimora-cli. Each takes the arguments after its command word, writes what the
// user reads to out and progress and messages to err, and answers the process's exit status.
// Wrong usage throws UsageError; unreadable or unwritable files throw DataError with the
// one-line message to show.
#pragma once

#include <ostream>
#include <string>
#include <vector>

// Exit statuses that scripts rely on.
inline constexpr int kExitSuccess = 0;
inline constexpr int kExitUsage = 1;
inline constexpr int kExitFile = 2;
inline constexpr int kExitNothingFound = 3;
inline constexpr int kExitInternal = 70;  // EX_SOFTWARE: a fault of the tool itself

using Arguments = std::vector<std::string>;

// import --stock STOCK.csv --pieces PIECES.csv [--kerf N] -o OUT.sch
int RunImport(const Arguments& arguments, std::ostream& out, std::ostream& err);
// export FILE.sch --stock STOCK.csv --pieces PIECES.csv
int RunExport(const Arguments& arguments, std::ostream& out, std::ostream& err);
// info FILE.sch [--lang English|Ukrainian|Russian] [--remnants WxH]
int RunInfo(const Arguments& arguments, std::ostream& out, std::ostream& err);
// excesses FILE.sch -o OUT.sch [--remnants WxH]
int RunExcesses(const Arguments& arguments, std::ostream& out, std::ostream& err);
// generate FILE.sch -o OUT.sch [search options]
int RunGenerate(const Arguments& arguments, std::ostream& out, std::ostream& err);
// optimize FILE.sch -o OUT.sch [optimizer options]
int RunOptimize(const Arguments& arguments, std::ostream& out, std::ostream& err);
// print FILE.sch -o OUT.pdf [--lang English|Ukrainian|Russian] [--remnants WxH]; without the printing layer
// it answers kExitUsage with a message on err.
int RunPrint(const Arguments& arguments, std::ostream& out, std::ostream& err);

// The whole tool: words are the arguments after the program's name (a command word first). Maps
// usage errors and file errors to their one-line messages on err and their exit statuses.
int RunTool(const std::vector<std::string>& words, std::ostream& out, std::ostream& err);

// The usage text printed by --help and after a usage error.
std::string UsageText();
