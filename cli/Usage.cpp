/*
 * Holds the help of the command-line tool as one fixed text. RunTool writes it to the output
 * stream and returns success when the first word is help, --help or -h; with no words at all it
 * goes to the error stream with the usage status. A UsageError does not print it, since that
 * message only points to --help. Nothing in the text is computed from the option lists or limits
 * the commands use, so the two agree only as long as they are edited together.
 */
#include "cli/Commands.h"

// The commands listed must match the map in RunTool, and the options of optimize and print must
// match the lists they parse with. Limits are copied by hand too: for optimize, 15 results is
// kMaxResults, 256 threads is kMaxThreadsAsked and 10 seconds is kDefaultTimeLimit. ReadSettings
// gives that default three cases: with neither limit the run gets 10 seconds, --iterations 500
// alone has no time limit, and --iterations 500 --seconds 5 sets both. print is listed in every
// build, though without TRIMORA_HAVE_PRINTING RunPrint only says that it is not available and
// returns kExitUsage.
std::string UsageText() {
  // In a raw literal the line breaks, leading blanks and backslashes are printed as typed, so
  // reindenting these lines would change the output. The text starts right after the opening
  // parenthesis to avoid an empty first line, and it ends with its own line break because RunTool
  // adds none. Double quotes need no escape, but a closing parenthesis directly followed by one
  // would end the literal early. The "Usable off-cuts:" remark under info is fine, as its closing
  // parenthesis is followed by a colon; wording that needs the pair would need a custom delimiter
  // on the literal.
  return R"(Usage: trimora-cli COMMAND ...

  import --stock STOCK.csv --pieces PIECES.csv [--kerf N] -o OUT.sch
      A new scheme file from CSV lists of stock sheets and pieces, with an empty main scheme.
      Stock columns: width, height, quantity [, edge_trim, selected, remnant].
      Piece columns: width, height, quantity [, min, max, rotatable, selected, label].
      The piece label may also be headed "name".

  export FILE.sch --stock STOCK.csv --pieces PIECES.csv
      The stock and piece lists of a scheme file (total quantities, labels) as CSV files that
      import reads back. Both files are written or neither. A label starting like a formula
      (=, +, -, @) gets an apostrophe in front, which import takes out again.

  info FILE.sch [--lang English|Ukrainian|Russian] [--remnants WxH]
      The width of cut, both format lists and the statistics of the main scheme. With
      --remnants, or when the job keeps off-cuts, the usable off-cuts of each sheet and in all
      ("Usable off-cuts:" lines): leftovers at least W x H either way round.

  generate FILE.sch -o OUT.sch [options]
      Searches for cutting schemes and writes the chosen one as the main scheme of OUT.sch.
        --results N            results to keep, 1 to 15 (1)
        --max-offcuts P        maximal off-cuts in percent, 0 to 100 (10)
        --keep-searching       do not stop at the first N results; stop with a limit or Ctrl+C
        --remaining            search with what the main scheme leaves, not the full quantities
        --post-process         raise sheet counts towards the maximal quantities
        --nonselected-inputs   also cut unselected stock once no selected stock is left
        --nonselected-outputs  also place unselected pieces (their minimum counts as 0)
        --sheets K             fill single sheets of the K-th stock format instead of schemes
        --seconds S            stop after S seconds, above 0 and at most 1000000000
        --iterations I         stop after I engine calls
        --seed N               repeat a run: same file, options, seed and limit, same results
        --pick R               write the R-th best result (1)

  optimize FILE.sch -o OUT.sch [options]
      Plans a scheme that wastes as little as it can find within the time, on all cores, and
      writes it as the main scheme of OUT.sch. Required pieces first; then the lowest off-cuts
      (with one stock size, the fewest sheets), fewer distinct patterns, the largest leftover.
        --seconds S            stop after S seconds, above 0 and at most 1000000000 (10; none
                               when only --iterations is given)
        --iterations I         stop after I complete plans
        --threads T            workers asked for, 1 to 256 (one per core); at most one per core
                               and 64 are started, fewer on a very large job
        --seed N               repeat a run: same file, options, seed, threads started and
                               --iterations, same results
        --results N            distinct plans to keep, 1 to 15 (1)
        --pick R               write the R-th best plan (1)
        --remaining            plan what the main scheme leaves, not the full quantities
        --post-process         add extra pieces up to the maximal quantities into the gaps
        --nonselected-inputs   also cut unselected stock once no selected stock is left
        --nonselected-outputs  also place unselected pieces into the gaps
        --stages N             cut stages the saw can do: 2, 3, 4 or unlimited (unlimited)
        --trim-cut yes|no      a trim cut after the last stage is allowed and not counted (yes)
        --first-cut SIDE       the first stage's cuts run along the sheet's length, its width,
                               or any (any)
        --min-waste W          no cut leaves a strip of waste narrower than W, except none at
                               all (0: no limit)
      The saw rules not given as options are those of FILE.sch (the defaults when it has none);
      OUT.sch keeps the rules the plan kept to.
      Ctrl+C stops the run and keeps what it has found.

  excesses FILE.sch -o OUT.sch [--remnants WxH]
      What is left after the main scheme, as a new scheme file.
        --remnants WxH         also put the usable off-cuts of at least W x H (either way round)
                               back as stock marked as remnants; without it, the job's own
                               "Keep off-cuts from" setting counts, when it is on

  print FILE.sch -o OUT.pdf [--lang English|Ukrainian|Russian] [--remnants WxH]
      The pages the program prints for the main scheme, as a PDF file: a summary page with the
      statistics, then one page per sheet with its drawing (A4, landscape). Usable off-cuts (as
      for info) are hatched on the drawings and listed. Needs a build with Qt.
  print FILE.sch -o OUT.pdf --labels [--label-preset NAME] [--label-grid COLUMNSxROWS]
        [--label-margins MM|SIDExTOP] [--label-gap MM|ACROSSxDOWN] [--label-outlines]
      One sticker per piece of the main scheme in cutting order, on sheets of sticker paper:
      label, size, grain mark, sheet (board) and the cut that frees the piece, and the job name.
        --label-preset   a4-3x8 (default, 70 x 37 mm), a4-2x7 (99.1 x 38.1), a4-3x7
                         (63.5 x 38.1) or a4-2x4 (105 x 74); the options below change it
        --label-grid     columns and rows of stickers, 1 to 40 each (3x8)
        --label-margins  millimetres left and right, and above and below the grid (0x0.5)
        --label-gap      millimetres between columns and between rows (0)
        --label-outlines a thin outline round each sticker, for plain paper

Whole numbers take one sign, + or -. Only regular files are read or replaced (a folder, FIFO or
device is refused), and a CSV list may hold at most 256 MB.

Exit status: 0 success, 1 wrong usage, 2 a file that cannot be read or written, 3 nothing found.
)";
}
