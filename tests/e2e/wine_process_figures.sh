#!/bin/sh
# Prints what Linux counts for the Wine process of a Windows program of this run: its resident
# memory in KB, its threads and its open file descriptors, on one line to OUT, and lists those
# descriptors in OUT.fds, so that a count that changed can be told apart by what it holds.
#
#   wine_process_figures.sh NAME OUT
#
# NAME is the process name (the exe's file name); of the processes of that name, the one in this
# run's Wine prefix counts, as other runs may have their own. A run in another root, such as the
# Debian 13 one beside this, may name its prefix by the same path: the prefix is known by the
# directory that path leads to as that process sees it, not by its name.
set -eu
prefix=$(stat -L -c '%d:%i' "$WINEPREFIX")

for pid in $(pgrep -x "$1"); do
  # A process of another run may be gone by now.
  { tr '\0' '\n' <"/proc/$pid/environ"; } 2>/dev/null | grep -qx "WINEPREFIX=$WINEPREFIX" || continue
  [ "$(stat -L -c '%d:%i' "/proc/$pid/root$WINEPREFIX" 2>/dev/null)" = "$prefix" ] || continue
  rss=$(awk '/^VmRSS:/ { print $2 }' "/proc/$pid/status")
  threads=$(awk '/^Threads:/ { print $2 }' "/proc/$pid/status")
  ls -l "/proc/$pid/fd" | sed -n 's/^.* \([0-9][0-9]*\) -> /\1 /p' | sort -n >"$2.fds"
  echo "$rss $threads $(wc -l <"$2.fds")" >"$2"
  exit 0
done
echo "no process $1 in $WINEPREFIX" >&2
exit 1
