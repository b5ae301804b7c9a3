#!/bin/sh
# Prints what Linux counts for the Wine process of a Windows program of this run: its resident
# memory in KB, its threads and its open file descriptors, on one line to OUT, and lists those
# descriptors in OUT.fds, so that a count that changed can be told apart by what it holds.
#
#   wine_process_figures.sh NAME OUT
#
# NAME is the process name (the exe's file name); of the processes of that name, the one in this
# run's Wine prefix counts, as other runs may have their own.
set -eu

# Wine's threads take descriptors from its server and give them back in passing, and a loaded
# machine may catch one of them in the middle of that: the figures count once two readings a
# moment apart agree on the threads and on every descriptor. One kept for good still counts.
readings=10

# Writes the descriptors' list to $2.fds.part and prints the figures.
figures_of() {
  rss=$(awk '/^VmRSS:/ { print $2 }' "/proc/$1/status")
  threads=$(awk '/^Threads:/ { print $2 }' "/proc/$1/status")
  ls -l "/proc/$1/fd" | sed -n 's/^.* \([0-9][0-9]*\) -> /\1 /p' | sort -n >"$2.fds.part"
  echo "$rss $threads $(wc -l <"$2.fds.part")"
}

for pid in $(pgrep -x "$1"); do
  # A process of another run may be gone by now.
  { tr '\0' '\n' <"/proc/$pid/environ"; } 2>/dev/null | grep -qx "WINEPREFIX=$WINEPREFIX" || continue
  n=1
  current=$(figures_of "$pid" "$2")
  while [ "$n" -lt "$readings" ]; do
    mv "$2.fds.part" "$2.fds.previous"
    previous=$current
    sleep 0.2
    current=$(figures_of "$pid" "$2")
    n=$((n + 1))
    [ "${current#* }" = "${previous#* }" ] && cmp -s "$2.fds.part" "$2.fds.previous" && break
  done
  rm -f "$2.fds.previous"
  mv "$2.fds.part" "$2.fds"
  echo "$current" >"$2"
  exit 0
done
echo "no process $1 in $WINEPREFIX" >&2
exit 1
