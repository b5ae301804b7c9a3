#!/usr/bin/env bash
# Checks that a built velmo.exe stays small and self-contained:
#   - no larger than the given number of bytes;
#   - importing from system DLLs only (no MinGW runtime DLL beside it);
#   - still relocatable, so that ASLR can move it (--dynamicbase and a .reloc section);
#   - with no exception machinery linked in (throw, unwinder, personality routines), which the
#     program is built without and which alone would cost it tens of KiB again;
#   - starting at its own entry point, with nothing constructed at namespace scope at run time,
#     and importing no data that the start-up code, which it does without, would relocate.
#
# Usage: size_check.sh OBJDUMP EXE MAP MAX_BYTES
set -euo pipefail
if (($# != 4)); then
  echo "usage: $0 OBJDUMP EXE MAP MAX_BYTES" >&2
  exit 2
fi
objdump=$1 exe=$2 map=$3 max_bytes=$4
failures=0

fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

size=$(stat -c %s "$exe")
echo "$(basename "$exe"): $size bytes (limit $max_bytes)"
((size <= max_bytes)) || fail "$size bytes is more than $max_bytes"

headers=$("$objdump" -p -h "$exe")

# DLLs every Windows from XP on has in its system directory.
system_dlls='^(kernel32|user32|gdi32|comctl32|msvcrt|advapi32|shell32|ole32|oleaut32)\.dll$'
dlls=$(awk '/DLL Name:/ { print $3 }' <<<"$headers")
[[ -n $dlls ]] || fail "no import table found"
while read -r dll; do
  [[ -z $dll ]] && continue
  echo "imports $dll"
  grep -qiE "$system_dlls" <<<"$dll" || fail "$dll is not a system DLL"
done <<<"$dlls"

characteristics=$(awk '/^DllCharacteristics/ { print $2 }' <<<"$headers")
((0x$characteristics & 0x40)) || fail "not built with --dynamicbase (DllCharacteristics $characteristics)"
grep -qE '^ +[0-9]+ \.reloc ' <<<"$headers" || fail "no .reloc section: the exe cannot be moved"

# The map lists every archive member the link took, with the symbol it was taken for, and every
# symbol placed; discarded sections are left out of the search.
linked=$(sed '/^Discarded input sections/,/^Memory Configuration/d' "$map")
machinery='__cxa_throw|__cxa_begin_catch|__cxa_allocate_exception|_Unwind_[A-Za-z]+|__gxx_personality_[a-z0-9]+|__gcc_personality_[a-z0-9]+|libgcc_eh\.a\([^)]*\)'
found=$(grep -oE "$machinery" <<<"$linked" | sort -u | tr '\n' ' ' || true)
[[ -z $found ]] || fail "exception machinery is linked in: $found"

# The program starts at its own entry point, with no start-up code before it to construct
# objects at namespace scope: none may need constructing at run time, nor destroying at the end.
start=$("$objdump" -f "$exe" | awk '/^start address/ { print $3 }')
entry=$(awk '$2 == "VelmoStart" { print $1 }' <<<"$linked")
[[ -n $entry ]] || fail "no VelmoStart in the link map"
[[ -n $entry && $((start)) -eq $((entry)) ]] || fail "the exe starts at $start, not at VelmoStart"
constructed=$(grep -oE '^ (\.ctors(\.[0-9]+)?|\.dtors(\.[0-9]+)?|\.CRT\$X[CIPT][A-Z]*) +0x[0-9a-f]+ +0x[0-9a-f]+ +.*' \
  <<<"$linked" | awk '{ print $1 " of " $4 }' | tr '\n' ' ' || true)
[[ -z $constructed ]] || fail "objects constructed or destroyed around the entry point: $constructed"

# Nothing runs MinGW-w64's relocator of imported data, which its start-up code would: the program
# may import no data from a DLL that would need it (ld lists such imports from the start to the
# end of this list).
relocations_start=$(awk '$2 == "__RUNTIME_PSEUDO_RELOC_LIST__" { print $1 }' <<<"$linked")
relocations_end=$(awk '$2 == "__RUNTIME_PSEUDO_RELOC_LIST_END__" { print $1 }' <<<"$linked")
if [[ -z $relocations_start || -z $relocations_end ]]; then
  fail "no list of imported data to relocate in the link map"
elif ((relocations_end != relocations_start)); then
  fail "imports data that only the start-up code's relocator would make usable" \
    "($((relocations_end - relocations_start)) bytes of pseudo-relocations)"
fi

if ((failures > 0)); then
  echo "$failures check(s) failed"
  exit 1
fi
echo "all checks passed"
