#!/usr/bin/env bash
# Prints a sample job to PDF with trimora-cli, the same pages the program prints, and turns the
# pages into PNG images for a look without a printer. The folder given as the first argument
# (print-sample/ by default, relative to the current folder) gets sample.pdf and sample-1.png,
# sample-2.png, ...; with --all-languages also the Ukrainian and Russian pages. Builds trimora-cli
# in build/ beside the sources (or BUILD_DIR), and installs poppler-utils (pdftoppm, pdfinfo) when
# they are missing.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

all_languages=false
out_dir=print-sample
for argument in "$@"; do
  case "$argument" in
    --all-languages) all_languages=true ;;
    *) out_dir=$argument ;;
  esac
done
# Folders given relative to where the script was started from.
out_dir=$(realpath -m "$out_dir")
build_dir=$(realpath -m "${BUILD_DIR:-$root/build}")

if [ ! -f "$build_dir/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
# Up to date with the sources, so the pages show the printing code as it is now.
cmake --build "$build_dir" -j 2 --target trimora-cli >/dev/null
cli=$build_dir/cli/trimora-cli

if ! command -v pdftoppm >/dev/null || ! command -v pdfinfo >/dev/null; then
  bash "$root/scripts/install-deps.sh" poppler-utils
fi

mkdir -p "$out_dir"
cd "$out_dir"

# A small job: two stock formats and five piece formats, one of which no sheet can hold.
cat > stock.csv <<'CSV'
width,height,quantity,edge_trim
2500,1250,6,10
1830,915,4,0
CSV
cat > pieces.csv <<'CSV'
label;width;height;quantity;min;max;rotatable
door;600;400;8;6;10;yes
shelf;800;300;6;;;no
square;450;450;4;;;yes
strip;1200;150;5;;;yes
panel;3000;200;1;;;no
CSV
"$cli" import --stock stock.csv --pieces pieces.csv --kerf 4 -o sample-job.sch >/dev/null
# A fixed seed and a fixed number of tries: the same scheme every time.
"$cli" generate sample-job.sch -o sample.sch --seed 7 --results 3 --keep-searching --iterations 300 \
  --max-offcuts 60 >/dev/null 2>&1

languages=(English)
$all_languages && languages=(English Ukrainian Russian)
for language in "${languages[@]}"; do
  name=sample
  [ "$language" = English ] || name=sample-$language
  rm -f "$name"-*.png
  "$cli" print sample.sch -o "$name.pdf" --lang "$language"
  pdfinfo "$name.pdf" | grep -E '^(Pages|Page size):'
  # 60 dots per inch: a landscape A4 page becomes about 700 x 500 pixels.
  pdftoppm -r 60 -png "$name.pdf" "$name"
done
ls -1 "$PWD"/*.png
