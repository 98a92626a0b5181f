#!/usr/bin/env bash
# Builds the fuzz targets of the readers of outside data (scheme file, scheme file loaded into a
# document with its statistics and drawing, formats library, window state record, CSV import)
# with clang, libFuzzer and the address and undefined-behaviour sanitizers in build-fuzz/ (or
# FUZZ_BUILD_DIR), then runs each for the given number of seconds (default 180). Not part of the
# normal build or of CI. A finding stops the script; its input is left in the build folder.
#
#   bash scripts/fuzz.sh [seconds per target]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-180}
build_dir=${FUZZ_BUILD_DIR:-build-fuzz}

bash scripts/install-deps.sh clang-14 libclang-rt-14-dev
CXX=clang++-14 cmake -S fuzz -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build_dir" -j "$(nproc)"

corpus="$build_dir/corpus"
"$build_dir/MakeFuzzSeeds" "$corpus"
# Inputs of earlier findings start every run again (fuzz/regressions/<corpus folder>/).
for folder in fuzz/regressions/*/; do
  mkdir -p "$corpus/$(basename "$folder")"
  cp "$folder"* "$corpus/$(basename "$folder")/"
done

run() {
  local target=$1
  local folder=$2
  local log="$build_dir/$target.log"
  echo "== $target ($seconds s)"
  if ! (cd "$build_dir" && ./"$target" -max_total_time="$seconds" -print_final_stats=1 -max_len=4096 \
      "corpus/$folder") >"$log" 2>&1; then
    tail -40 "$log"
    echo "$target found a fault; its output is in $log"
    exit 1
  fi
  grep -E 'DONE|stat::number_of_executed_units' "$log"
}

run SchemeFileFuzzer scheme
run SchemeDocumentFuzzer document
run LibraryFileFuzzer library
run StateRecordFuzzer state
run CsvImportFuzzer csv
