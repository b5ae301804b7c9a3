#!/usr/bin/env bash
# Measures the CPU time velmo.exe itself spends under Wine with the pointer at five places, at
# rest and moving, beside velmo_dinput_reader.exe, which opens the same device with the same
# settings, reads it at the same 83 ms and shows nothing in a bare window of velmo's size and
# place: velmo's cost over the reader's is the cost of its window. Each scenario runs in a fresh
# start of the program; in every round each velmo run is followed by the reader run it is
# compared with, so that both see the same load of the machine. Also measured at rest: velmo with
# no device open, whose cost should be none. Last, the CPU time of one write of the data line,
# beside a plain static's.
#
# The places, on the virtual desktop where both windows sit at the design position 192,114:
#   off     800,600, to the right of the window
#   box     the middle of the "Expected Behavior" box, among the lines of the behaviour text
#   button  the middle of the Exit button
#   radio   the middle of the Nonexclusive item, a radio button, which turns hot as a button does
#   form    the bare form between the two buttons
# Moving, the pointer runs round an ellipse about the place, 100 moves a second, inside it.
#
# Usage: bench/cpu_under_wine.sh
#   VELMO_BENCH_SECONDS  length of each measurement (default 10)
#   VELMO_BENCH_ROUNDS   rounds of the whole set; ratios are quoted as the median of the rounds
#                        with their range (default 3; single runs differ by 10-20 % under Wine)
#   VELMO_BENCH_PLACES   the places to measure (default "off box button radio form")
#   VELMO_BENCH_DATA     the device's data style, immediate or buffered (default immediate)
#   VELMO_BENCH_EXE      the velmo.exe to measure (default: the one of the windows-i686 preset)
#   VELMO_BENCH_PREFIX   the Wine prefix (default build/wine-bench)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
started=$(date +%s%N)

measure_s=${VELMO_BENCH_SECONDS:-10}
rounds=${VELMO_BENCH_ROUNDS:-3}
read -r -a places <<<"${VELMO_BENCH_PLACES:-off box button radio form}"
data=${VELMO_BENCH_DATA:-immediate}
exe=${VELMO_BENCH_EXE:-$top/build/windows-i686/velmo.exe}
reader=$top/build/windows-i686/bench/velmo_dinput_reader.exe
label_bench=$top/build/windows-i686/bench/velmo_label_write_benchmark.exe
desktop=velmobench

# Runs side by side need prefixes of their own: each ends its server between scenarios.
export WINEPREFIX=${VELMO_BENCH_PREFIX:-$top/build/wine-bench}
export WINEDEBUG=-all
# No Mono or Gecko install prompts: the program needs neither.
export WINEDLLOVERRIDES="mscoree,mshtml="

tmp=$(mktemp -d)
xvfb_pid=
wine_pid=
mover_pid=

note() { printf 'cpu_under_wine: %s\n' "$*" >&2; }
die() { note "$*"; exit 1; }

cleanup() {
  set +e
  stop_mover
  if [[ -n $wine_pid ]]; then
    wineserver -k 2>/dev/null
    wait "$wine_pid" 2>/dev/null
  fi
  wineserver -w 2>/dev/null
  if [[ -n $xvfb_pid ]]; then
    kill "$xvfb_pid" 2>/dev/null
    wait "$xvfb_pid" 2>/dev/null
  fi
  rm -rf "$tmp"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

now_ns() { date +%s%N; }

# Polls a command until it succeeds or the deadline passes: startup times under Wine vary
# by seconds from one machine (and one run) to the next.
within() {
  local seconds=$1; shift
  local end=$(( $(now_ns) + seconds * 1000000000 ))
  until "$@"; do
    (( $(now_ns) < end )) || return 1
    sleep 0.1
  done
}

build_if_missing() {
  [[ -x $exe && -x $reader && -x $label_bench ]] && return
  note "building $exe and the benchmark programs"
  (cd "$top" && cmake --preset windows-i686 -DBUILD_TESTING=OFF >/dev/null &&
    cmake --build --preset windows-i686 --target velmo velmo_dinput_reader \
      velmo_label_write_benchmark) >&2 ||
    die "build failed"
}

display_up() { kill -0 "$xvfb_pid" 2>/dev/null && xdpyinfo -display "$1" >/dev/null 2>&1; }

start_xvfb() {
  local n
  for n in $(seq 80 99); do
    # :91 belongs to another user of this machine even when it is not running.
    [[ $n == 91 || -e /tmp/.X$n-lock || -e /tmp/.X11-unix/X$n ]] && continue
    Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp >"$tmp/xvfb.log" 2>&1 &
    xvfb_pid=$!
    if within 15 display_up ":$n"; then
      export DISPLAY=:$n
      return
    fi
    # Lost a race for the display to someone else, or it failed: try the next one.
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
    xvfb_pid=
  done
  die "no free X display from :80 to :99 came up"
}

# Every program opens in one virtual desktop, set in the prefix: started through "explorer
# /desktop=", Wine 10 gives a program no standard output, and the label benchmark's figures go
# there.
ensure_prefix() {
  "$top/scripts/wine-prefix" || die "could not make the Wine prefix $WINEPREFIX"
  wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d "$desktop" /f >/dev/null
  wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v "$desktop" /d 1024x768 /f >/dev/null
  wineserver -w
}

# Wine names its processes after the .exe; other prefixes on this machine run the same names.
prefix_pid() {
  local p name
  for p in /proc/[0-9]*; do
    name=$(cat "$p/comm" 2>/dev/null) || continue
    # shellcheck disable=SC2053 # a pattern: the server is wineserver64 on 64-bit hosts
    [[ $name == $1 ]] || continue
    tr '\0' '\n' 2>/dev/null <"$p/environ" | grep -qxF "WINEPREFIX=$WINEPREFIX" || continue
    echo "${p#/proc/}"
    return 0
  done
  return 1
}

# The time on a CPU of all the threads of a process, in nanoseconds: exact, where utime and stime
# are counted in clock ticks charged to whoever runs when one comes, which for a program that
# wakes for a few microseconds at a time is all or nothing. A thread that ends between two
# readings would take its time with it; the programs measured keep theirs to the end.
cpu_ns() {
  local sum=0 task run rest
  for task in /proc/"$1"/task/*/schedstat; do
    read -r run rest <"$task" 2>/dev/null || continue
    sum=$((sum + run))
  done
  [[ -d /proc/$1 ]] && echo "$sum"
}

# The program of the scenario being run: its title, and its process name as Linux shortens it.
title='^Velmo Sample$'
process=velmo.exe
window_id() { xdotool search --name "$title" 2>/dev/null | head -n1; }
window_shown() { [[ -n $(window_id) ]]; }

window_hash() { import -window "$1" rgb:- 2>/dev/null | md5sum; }
window_changed() { [[ $(window_hash "$1") != "$2" ]]; }

# Sends an accelerator through the X server and waits until the window repaints: the keys
# reach Wine only while its window holds the X focus, and a lost key would measure the
# wrong scenario without any other sign.
press() {
  local wid=$1 keys=$2 before
  before=$(window_hash "$wid")
  xdotool key --clearmodifiers "$keys"
  if ! within 5 window_changed "$wid" "$before"; then
    import -window root "$top/build/cpu_under_wine-failure.png" 2>/dev/null || true
    die "$keys changed nothing in the window (screen: build/cpu_under_wine-failure.png)"
  fi
}

# Centre and half axes of the pointer's ellipse at each place, in desktop pixels.
declare -A place_ellipse=(
  [off]="800 600 20 20"
  [box]="451 388 20 20"
  [button]="664 588 20 6"
  [radio]="262 204 20 6"
  [form]="460 588 20 6"
)

# The pointer arrives as a user's does, in steps from outside the window: Wine learns where it
# is only from X motion events (a fresh Wine assumes the centre of the desktop, inside the box),
# and a control under the pointer starts its own tracking of it only on a move that reaches it.
park_pointer() {
  local -a e
  read -r -a e <<<"${place_ellipse[$1]}"
  xdotool mousemove 1000 750 sleep 0.3 mousemove $((e[0] + 3)) "${e[1]}" sleep 0.1 \
    mousemove $((e[0] + 1)) "${e[1]}" sleep 0.1 mousemove "${e[0]}" "${e[1]}"
}

ellipse_moves() {
  awk -v e="${place_ellipse[$1]}" 'BEGIN {
    split(e, c, " "); pi = atan2(0, -1)
    for (i = 0; i < 100; i++)
      printf "mousemove %d %d sleep 0.01 ", c[1] + c[3] * cos(2 * pi * i / 100),
        c[2] + c[4] * sin(2 * pi * i / 100)
  }'
}

# One xdotool process per lap of 100 moves keeps the mover's own process churn out of the
# numbers; the flag file lets the current lap finish instead of being killed mid-command.
start_mover() {
  local -a lap
  read -r -a lap <<<"$(ellipse_moves "$1")"
  touch "$tmp/moving"
  (while [[ -e $tmp/moving ]]; do xdotool "${lap[@]}"; done) &
  mover_pid=$!
}

stop_mover() {
  [[ -n $mover_pid ]] || return 0
  rm -f "$tmp/moving"
  wait "$mover_pid" 2>/dev/null || true
  mover_pid=
}

# Results, by scenario and round: the CPU seconds of the program and of wineserver, and the
# wall seconds, of each measurement.
declare -A cpu server wall

# run_scenario PROGRAM(velmo|reader) DEVICE(none|immediate|buffered) PLACE MOUSE(still|moving) ROUND
run_scenario() {
  local program=$1 device=$2 place=$3 mouse=$4 round=$5 key="$1 $2 $3 $4" wid vpid spid
  local v0 s0 t0 v1 s1 t1
  local -a command=("$exe")
  note "round $round: $program, device $device, pointer $mouse at $place"
  if [[ $program == reader ]]; then
    title='^Velmo Reader$' process='velmo_dinput_r*' command=("$reader" "$device")
  else
    title='^Velmo Sample$' process=velmo.exe
  fi

  wine "${command[@]}" >"$tmp/wine.log" 2>&1 &
  wine_pid=$!
  within 60 window_shown || die "the $program window did not appear within 60 s"
  wid=$(window_id)
  within 10 prefix_pid "$process" >/dev/null || die "no $process process in $WINEPREFIX"
  vpid=$(prefix_pid "$process")
  spid=$(prefix_pid 'wineserver*') || die "no wineserver for $WINEPREFIX"

  # The keys go to the window before the pointer is placed, which then stays where it is put.
  park_pointer off
  if [[ $program == reader ]]; then
    xdotool windowfocus --sync "$wid"
  elif [[ $device != none ]]; then
    xdotool windowfocus --sync "$wid"
    press "$wid" alt+n
    [[ $device == buffered ]] && press "$wid" alt+u
    press "$wid" alt+c
  fi
  park_pointer "$place"
  [[ $mouse == moving ]] && start_mover "$place"
  sleep 1

  t0=$(now_ns); v0=$(cpu_ns "$vpid"); s0=$(cpu_ns "$spid")
  sleep "$measure_s"
  v1=$(cpu_ns "$vpid") || die "$process ended during the measurement"
  s1=$(cpu_ns "$spid"); t1=$(now_ns)

  stop_mover
  wineserver -k 2>/dev/null || true
  wait "$wine_pid" 2>/dev/null || true
  wine_pid=
  wineserver -w 2>/dev/null || true

  cpu[$key $round]=$(awk -v d=$((v1 - v0)) 'BEGIN { printf "%.6f", d / 1e9 }')
  # shellcheck disable=SC2034 # read through share's name reference
  server[$key $round]=$(awk -v d=$((s1 - s0)) 'BEGIN { printf "%.6f", d / 1e9 }')
  wall[$key $round]=$(awk -v d=$((t1 - t0)) 'BEGIN { printf "%.3f", d / 1e9 }')
}

# median, lowest and highest of the numbers on standard input, one a line
spread() {
  sort -g | awk '{ v[NR] = $1 } END {
    m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
    printf "%8.2f  %6.2f-%-6.2f", m, v[1], v[NR]
  }'
}

# The share of a core over each round of one scenario: share KEY cpu|server
share() {
  local -n times=$2
  local r
  for ((r = 1; r <= rounds; r++)); do
    awk -v c="${times[$1 $r]}" -v w="${wall[$1 $r]}" 'BEGIN { print 100 * c / w }'
  done | spread
}

# velmo's CPU over the reader's in each round, the two at the same place and motion
ratio() { # PLACE MOUSE
  local r
  for ((r = 1; r <= rounds; r++)); do
    awk -v a="${cpu[velmo $data $1 $2 $r]}" -v b="${cpu[reader $data $1 $2 $r]}" \
      -v wa="${wall[velmo $data $1 $2 $r]}" -v wb="${wall[reader $data $1 $2 $r]}" \
      'BEGIN { print (b > 0 ? a / wa / (b / wb) : "inf") }'
  done | spread
}

build_if_missing
start_xvfb
ensure_prefix
# A server left over from an interrupted run would carry its clients into the first scenario.
wineserver -k 2>/dev/null || true
wineserver -w 2>/dev/null || true
note "display $DISPLAY, $measure_s s per scenario"

for ((round = 1; round <= rounds; round++)); do
  for place in "${places[@]}"; do
    run_scenario velmo none "$place" still "$round"
    for mouse in still moving; do
      run_scenario velmo "$data" "$place" "$mouse" "$round"
      run_scenario reader "$data" "$place" "$mouse" "$round"
    done
  done
done

echo
echo "velmo.exe under Wine, $measure_s s per scenario, $rounds rounds, device $data" \
  "nonexclusive foreground; median and range of the rounds"
echo "no device, pointer at rest: % of a core"
printf '  %-8s %8s  %-13s  %8s  %-13s\n' place velmo range wineserver range
for place in "${places[@]}"; do
  printf '  %-8s %s  %s\n' "$place" "$(share "velmo none $place still" cpu)" \
    "$(share "velmo none $place still" server)"
done
echo "device open: velmo's CPU over the reader's (aim: at rest at most 1.5, moving at most 1.25)"
printf '  %-8s %8s  %-13s  %8s  %-13s\n' place "at rest" range moving range
for place in "${places[@]}"; do
  printf '  %-8s %s  %s\n' "$place" "$(ratio "$place" still)" "$(ratio "$place" moving)"
done
echo "device open: % of a core, velmo / reader"
for place in "${places[@]}"; do
  for mouse in still moving; do
    printf '  %-8s %-7s velmo %s  reader %s\n' "$place" "$mouse" \
      "$(share "velmo $data $place $mouse" cpu)" "$(share "reader $data $place $mouse" cpu)"
  done
done
echo "one write of the data line, CPU per write (velmo_label_write_benchmark.exe):"
wine "$label_bench" 2>/dev/null | tr -d '\r'
wineserver -w 2>/dev/null || true
awk -v d=$(( $(now_ns) - started )) 'BEGIN { printf "whole run: %.1f s\n", d / 1e9 }'
