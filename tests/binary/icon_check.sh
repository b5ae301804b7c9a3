#!/usr/bin/env bash
# Checks that a built velmo.exe carries the program's icon where Explorer and the form's window
# class look for it: the first icon group in the file (the one Explorer shows) is MAINICON (the
# name the window class loads), and it holds the 16, 32, 48 and 256 px images of the icon the
# program is built from (icotool decodes both the same way, so equal images give equal files).
#
# Usage: icon_check.sh EXE ICO
set -euo pipefail
if (($# != 2)); then
  echo "usage: $0 EXE ICO" >&2
  exit 2
fi
exe=$1 ico=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

first_group=$(wrestool --list --type=14 "$exe" | sed -n 1p)
echo "first icon group: $first_group"
[[ $first_group == *"--name='MAINICON'"* ]] || fail "the first icon group is not MAINICON"

wrestool --extract --type=14 --name=MAINICON "$exe" >"$work/carried.ico"
mkdir "$work/carried" "$work/source"
icotool --extract --output="$work/carried" "$work/carried.ico" || fail "the icon does not decode"
icotool --extract --output="$work/source" "$ico"
for size in 16 32 48 256; do
  carried=$(find "$work/carried" -name "*_${size}x${size}x*.png")
  source=$(find "$work/source" -name "*_${size}x${size}x*.png")
  if [[ -z $carried ]]; then
    fail "no ${size} px image"
  elif ! cmp -s "$carried" "$source"; then
    fail "the ${size} px image differs from $(basename "$ico")'s"
  else
    echo "${size} px: as in $(basename "$ico")"
  fi
done

if ((failures > 0)); then
  echo "$failures check(s) failed"
  exit 1
fi
echo "all checks passed"
