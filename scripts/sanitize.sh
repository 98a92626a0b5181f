#!/usr/bin/env bash
# Builds the whole tree with the address and undefined-behaviour sanitizers in build-asan/ and runs
# every test there. Slower than the plain run; kept out of CI's main command.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
BUILD_DIR=build-asan bash scripts/build.sh -DTRIMORA_SANITIZE=ON
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-asan -j "$(nproc)" --output-on-failure
