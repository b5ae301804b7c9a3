#!/usr/bin/env bash
# Saves a picture of the Velmo window as it starts under Wine, for the documentation.
#
#   tests/e2e/screenshot.sh [BUILD_DIR]     default: build/windows-i686, built beforehand
#
# The picture goes to build/e2e-artifacts/window.png.
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
build=$(realpath "${1:-$top/build/windows-i686}")
artifacts=$top/build/e2e-artifacts
state=$build/tests/e2e/wine-screenshot

VELMO_E2E_STATE=$state "$top/tests/e2e/run_under_wine.sh" \
  "$build/tests/e2e/velmo_e2e.exe" "$build/velmo.exe" screenshot
mkdir -p "$artifacts"
cp "$state/work/screenshot/window.png" "$artifacts/window.png"
echo "saved $artifacts/window.png"
