#!/bin/sh
# Prints what Linux counts for the Wine process of a Windows program of this run: its resident
# memory in KB, its threads and its open file descriptors, on one line to OUT.
#
#   wine_process_figures.sh NAME OUT
#
# NAME is the process name (the exe's file name); of the processes of that name, the one in this
# run's Wine prefix counts, as other runs may have their own.
set -eu
for pid in $(pgrep -x "$1"); do
  # A process of another run may be gone by now.
  { tr '\0' '\n' <"/proc/$pid/environ"; } 2>/dev/null | grep -qx "WINEPREFIX=$WINEPREFIX" || continue
  rss=$(awk '/^VmRSS:/ { print $2 }' "/proc/$pid/status")
  threads=$(awk '/^Threads:/ { print $2 }' "/proc/$pid/status")
  fds=$(ls "/proc/$pid/fd" | wc -l)
  echo "$rss $threads $fds" >"$2"
  exit 0
done
echo "no process $1 in $WINEPREFIX" >&2
exit 1
