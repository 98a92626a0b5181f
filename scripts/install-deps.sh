#!/usr/bin/env bash
# Installs what building and testing Trimora needs on Debian 12, and nothing that is already there.
# Run as root (or with sudo). Extra package names may be given as arguments.
set -euo pipefail

packages=(
  g++ make cmake pkg-config
  googletest libgtest-dev libgmock-dev
  qt6-base-dev qt6-translations-l10n libgl-dev
  coinor-libcbc-dev
  desktop-file-utils shared-mime-info dpkg-dev
  poppler-utils strace
  xvfb openbox
  "$@"
)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done

if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  as_root=()
  [ "$(id -u)" -eq 0 ] || as_root=(sudo)
  "${as_root[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
