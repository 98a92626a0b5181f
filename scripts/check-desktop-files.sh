#!/usr/bin/env bash
# Checks the desktop integration files as the desktop reads them: the launcher entry passes
# desktop-file-validate, and the scheme file type, compiled by update-mime-database into a scratch
# folder, recognises scheme files by the name *.sch and by the signature TCER at offset 0 and names
# its icon. Run by ctest (packaging.desktop_files); needs desktop-file-utils and shared-mime-info
# (scripts/install-deps.sh installs them).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
type=application/x-trimora-scheme

desktop-file-validate "$root/packaging/trimora.desktop"
grep -qx "MimeType=$type;" "$root/packaging/trimora.desktop"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/mime/packages"
cp "$root/packaging/trimora-scheme.xml" "$scratch/mime/packages/"
XDG_DATA_DIRS="$scratch" update-mime-database "$scratch/mime"
grep -q "^[0-9]*:$type:\*\.sch$" "$scratch/mime/globs2"
grep -q "$type" "$scratch/mime/magic"
grep -qa "TCER" "$scratch/mime/magic"
grep -q "^$type:application-x-trimora-scheme$" "$scratch/mime/icons"
test -f "$root/packaging/application-x-trimora-scheme.svg"
echo "desktop entry and scheme file type are valid"
