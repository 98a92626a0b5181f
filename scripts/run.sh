#!/usr/bin/env bash
# Installs what is missing, builds everything and starts the program; arguments go to the program
# (a scheme file to open).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh
if [ -x "${BUILD_DIR:-build}/app/trimora" ]; then
  exec "${BUILD_DIR:-build}/app/trimora" "$@"
fi
exec "${BUILD_DIR:-build}/cli/trimora-cli" --help
