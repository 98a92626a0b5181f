/*
 * Prints the lines built by LowerBoundLines in their order, one per row.
 */
#include "cli/LowerBoundLines.h"

#include "report/LowerBoundText.h"

void WriteLowerBound(std::ostream& out, const LowerBound& bound, const Scheme& plan, bool complete) {
  for (const std::string& line : LowerBoundLines(bound, plan, complete)) out << line << '\n';
}
