#!/usr/bin/env bash
# Prints the size of velmo.exe beside the plain C window of the same controls built the same way
# (velmo_plain_window.exe), and the size of each section of both, for each Windows build.
#
# Usage: bench/exe_size.sh [BUILD_DIR...]   default: build/windows-i686 build/windows-x86_64,
#                                           built beforehand
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
(($# > 0)) || set -- "$top/build/windows-i686" "$top/build/windows-x86_64"

# Section name and size, from objdump's header table.
sections() {
  "$1" -h "$2" | while read -r index name size _; do
    if [[ $index =~ ^[0-9]+$ ]]; then printf '  %-10s %6d\n' "$name" $((16#$size)); fi
  done
}

for build in "$@"; do
  velmo=$build/velmo.exe
  plain=$build/bench/velmo_plain_window.exe
  for exe in "$velmo" "$plain"; do
    [[ -f $exe ]] || { echo "exe_size: no $exe: build the preset first" >&2; exit 1; }
  done
  # The objdump of the exe's own toolchain, named in the build's cache.
  objdump=$(sed -n 's/^CMAKE_OBJDUMP:FILEPATH=//p' "$build/CMakeCache.txt")
  velmo_bytes=$(stat -c %s "$velmo")
  plain_bytes=$(stat -c %s "$plain")
  echo "$(basename "$build"): velmo.exe $velmo_bytes bytes, velmo_plain_window.exe" \
    "$plain_bytes bytes, $(awk -v a="$velmo_bytes" -v b="$plain_bytes" \
      'BEGIN { printf "%.2f", a / b }') x"
  echo " velmo.exe"
  sections "$objdump" "$velmo"
  echo " velmo_plain_window.exe"
  sections "$objdump" "$plain"
done
