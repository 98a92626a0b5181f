#!/usr/bin/env bash
# Times trimora-cli import on large CSV files, which must take time linear in their size: a stock
# list and a piece list of ROWS rows each (200000 by default, 8 and 6 MB with their extra columns),
# a stock list of short rows under a header of 1000 ignored columns (columns were once looked up
# through the whole header on every row), and a piece list whose label is one field of a million
# quotes. Builds trimora-cli in build/ (or
# BUILD_DIR). Prints the seconds each import took; a speed target, so it is no test of ctest.
#
#   bash scripts/csv-import-speed.sh [rows]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
rows=${1:-200000}
build_dir=$(realpath -m "${BUILD_DIR:-$root/build}")
if [ ! -f "$build_dir/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTRIMORA_BUILD_GUI=OFF >/dev/null
fi
cmake --build "$build_dir" -j 2 --target trimora-cli >/dev/null
cli=$build_dir/cli/trimora-cli

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
awk -v rows="$rows" 'BEGIN {
  print "width,height,quantity,edge_trim,selected,material,label"
  for (i = 1; i <= rows; ++i) printf "%d,%d,%d,%d,yes,oak,\"sheet; no. %d\"\n", 1000 + i % 2000, 500 + i % 700, 1 + i % 9, i % 11, i
}' >"$work/stock.csv"
awk -v rows="$rows" 'BEGIN {
  print "label;width;height;quantity;min;max;rotatable;selected"
  for (i = 1; i <= rows; ++i) printf "piece %d;%d;%d;%d;;;%s;1\n", i, 10 + i % 400, 10 + i % 300, 1 + i % 5, (i % 2 ? "yes" : "no")
}' >"$work/pieces.csv"
{
  printf 'width,height,quantity'
  for ((i = 1; i <= 1000; ++i)); do printf ',extra%d' "$i"; done
  echo
  awk -v rows="$rows" 'BEGIN { for (i = 1; i <= rows; ++i) print "5,5,1" }'
} >"$work/wide.csv"
{
  echo "width,height,quantity,label"
  printf '10,10,1,x'
  head -c 1000000 /dev/zero | tr '\0' '"'
  echo
} >"$work/quotes.csv"

run() {
  local name=$1
  shift
  local start end
  start=$(date +%s.%N)
  "$cli" import "$@" -o "$work/out.sch" >/dev/null
  end=$(date +%s.%N)
  printf '%-32s %6.2f s\n' "$name" "$(echo "$end - $start" | bc)"
}
echo "$(wc -c <"$work/stock.csv") bytes of stock, $(wc -c <"$work/pieces.csv") bytes of pieces, $rows rows each"
run "stock and pieces" --stock "$work/stock.csv" --pieces "$work/pieces.csv" --kerf 4
run "short rows under a wide header" --stock "$work/wide.csv" --pieces "$work/pieces.csv" --kerf 4
run "a field of a million quotes" --stock "$work/stock.csv" --pieces "$work/quotes.csv" --kerf 4
