#!/bin/sh
# Builds the search tests with the thread sanitizer in build-tsan/ and runs them with ctest.
# The first data race or other report stops the run (halt_on_error) and fails the script.
# Usage: scripts/tsan.sh [extra ctest arguments]
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build-tsan"
jobs=${JOBS:-2}

cmake -S "$root" -B "$build" -DTRIMORA_TSAN=ON -DTRIMORA_BUILD_GUI=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" --target trimora_search_tests -j "$jobs"

# Only the search tests are built here, so ctest is limited to their suites; the other suites'
# executables do not exist in this folder.
suites=$("$build/tests/trimora_search_tests" --gtest_list_tests | sed -n 's/^\([^ #][^ ]*\)\.$/\1/p' | paste -sd'|' -)
if [ -z "$suites" ]; then
  echo "tsan.sh: no search tests found" >&2
  exit 1
fi

export TSAN_OPTIONS="halt_on_error=1 ${TSAN_OPTIONS:-}"
ctest --test-dir "$build" --output-on-failure -R "^($suites)\." "$@"
