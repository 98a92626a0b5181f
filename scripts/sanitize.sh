#!/usr/bin/env bash
# Builds the whole tree with the address and undefined-behaviour sanitizers in build-asan/ and runs
# every test there. Slower than the plain run; kept out of CI's main command.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
BUILD_DIR=build-asan bash scripts/build.sh -DTRIMORA_SANITIZE=ON
# The sanitizers make the largest window tests several times slower than Qt Test's five-minute
# limit per test function allows on a busy machine.
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  LSAN_OPTIONS=suppressions="$PWD/scripts/lsan.supp" QTEST_FUNCTION_TIMEOUT=1800000 \
  ctest --test-dir build-asan -j "$(nproc)" --output-on-failure
