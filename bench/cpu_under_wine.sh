#!/usr/bin/env bash
# Measures the CPU time velmo.exe itself spends under Wine, idle and with the mouse moving,
# with and without an open device, each scenario in a fresh start of the program; and, in the
# same run, the CPU time of velmo_dinput_reader.exe, which opens the same device with the same
# settings, reads it at the same 83 ms and shows nothing: velmo's cost over that is the cost of
# its window. Last, the CPU time of one write of the data line, beside a plain static's.
#
# Usage: bench/cpu_under_wine.sh
#   VELMO_BENCH_SECONDS  length of each measurement (default 10)
#   VELMO_BENCH_ROUNDS   how many times the velmo/reader pairs with the mouse moving are run,
#                        their times added up (default 1; runs differ by 10-20 % under Wine)
#   VELMO_BENCH_EXE      the velmo.exe to measure (default: the one of the windows-i686 preset)
#   VELMO_BENCH_CIRCLE   "X,Y" where the pointer rests, and the centre of its circle, on the
#                        virtual desktop (default 800,600: outside the Velmo window)
#
# The pointer is kept off the window in every scenario: under Wine, a pointer resting on a
# button-class control (push button, radio button, group box) keeps a 10 ms mouse-tracking
# system timer running in the program, about 2% of a core, which would swamp the device's cost.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
started=$(date +%s%N)

measure_s=${VELMO_BENCH_SECONDS:-10}
rounds=${VELMO_BENCH_ROUNDS:-1}
circle=${VELMO_BENCH_CIRCLE:-800,600}
exe=${VELMO_BENCH_EXE:-$top/build/windows-i686/velmo.exe}
reader=$top/build/windows-i686/bench/velmo_dinput_reader.exe
label_bench=$top/build/windows-i686/bench/velmo_label_write_benchmark.exe
desktop=velmobench
clk_tck=$(getconf CLK_TCK)

export WINEPREFIX=$top/build/wine-bench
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

ensure_prefix() {
  "$top/scripts/wine-prefix" || die "could not make the Wine prefix $WINEPREFIX"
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

# utime + stime of the whole process (all threads), in clock ticks.
ticks() {
  local stat
  stat=$(cat "/proc/$1/stat") || return 1
  stat=${stat##*) }
  # shellcheck disable=SC2086
  set -- $stat
  echo $(( ${12} + ${13} ))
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

# Two moves, so that at least one is a real motion: Wine learns where the pointer is only
# from X motion events, and a fresh Wine assumes it is at the centre of the desktop.
park_pointer() {
  local x=${circle%,*} y=${circle#*,}
  xdotool mousemove $((x + 1)) "$y" mousemove "$x" "$y"
}

circle_moves() {
  awk -v c="$circle" 'BEGIN {
    split(c, xy, ","); pi = atan2(0, -1)
    for (i = 0; i < 100; i++)
      printf "mousemove %d %d sleep 0.01 ", xy[1] + 20 * cos(2 * pi * i / 100),
        xy[2] + 20 * sin(2 * pi * i / 100)
  }'
}

# One xdotool process per lap of 100 moves keeps the mover's own process churn out of the
# numbers; the flag file lets the current lap finish instead of being killed mid-command.
start_mover() {
  local -a lap
  read -r -a lap <<<"$(circle_moves)"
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

# Results, by scenario number: CPU seconds and wall seconds of the measurements, over all rounds.
declare -A velmo_cpu server_cpu wall
declare -a titles

# run_scenario NUMBER TITLE PROGRAM(velmo|reader) DEVICE(none|immediate|buffered) MOUSE(still|moving)
run_scenario() {
  local n=$1 program=$3 device=$4 mouse=$5 wid vpid spid v0 s0 t0 v1 s1 t1
  local -a command=("$exe")
  titles[n]=$2
  note "scenario $n: $2"
  if [[ $program == reader ]]; then
    title='^Velmo Reader$' process='velmo_dinput_r*' command=("$reader" "$device")
  else
    title='^Velmo Sample$' process=velmo.exe
  fi

  wine explorer "/desktop=$desktop,1024x768" "${command[@]}" >"$tmp/wine.log" 2>&1 &
  wine_pid=$!
  within 60 window_shown || die "the $program window did not appear within 60 s"
  wid=$(window_id)
  within 10 prefix_pid "$process" >/dev/null || die "no $process process in $WINEPREFIX"
  vpid=$(prefix_pid "$process")
  spid=$(prefix_pid 'wineserver*') || die "no wineserver for $WINEPREFIX"

  park_pointer
  if [[ $program == reader ]]; then
    xdotool windowfocus --sync "$wid"
  elif [[ $device != none ]]; then
    xdotool windowfocus --sync "$wid"
    press "$wid" alt+n
    [[ $device == buffered ]] && press "$wid" alt+u
    press "$wid" alt+c
  fi
  [[ $mouse == moving ]] && start_mover
  sleep 1

  t0=$(now_ns); v0=$(ticks "$vpid"); s0=$(ticks "$spid")
  sleep "$measure_s"
  v1=$(ticks "$vpid") || die "$process ended during the measurement"
  s1=$(ticks "$spid"); t1=$(now_ns)

  stop_mover
  wineserver -k 2>/dev/null || true
  wait "$wine_pid" 2>/dev/null || true
  wine_pid=
  wineserver -w 2>/dev/null || true

  velmo_cpu[$n]=$(awk -v p="${velmo_cpu[$n]:-0}" -v d=$((v1 - v0)) -v h="$clk_tck" \
    'BEGIN { printf "%.3f", p + d / h }')
  server_cpu[$n]=$(awk -v p="${server_cpu[$n]:-0}" -v d=$((s1 - s0)) -v h="$clk_tck" \
    'BEGIN { printf "%.3f", p + d / h }')
  wall[$n]=$(awk -v p="${wall[$n]:-0}" -v d=$((t1 - t0)) 'BEGIN { printf "%.3f", p + d / 1e9 }')
}

row() { # label cpu wall [server-cpu]
  awk -v l="$1" -v c="$2" -v w="$3" -v s="${4:-}" 'BEGIN {
    printf "%-40s %8.3f %7.2f", l, c, 100 * c / w
    if (s != "") printf "  %8.3f %7.2f", s, 100 * s / w
    printf "\n"
  }'
}

# The minuend's time less the subtrahend's at the same rate over as long a time: the scenarios
# may have run for different totals.
difference() { # label minuend subtrahend
  local c
  c=$(awk -v a="${velmo_cpu[$2]}" -v b="${velmo_cpu[$3]}" -v wa="${wall[$2]}" \
    -v wb="${wall[$3]}" 'BEGIN { printf "%.3f", a - b * wa / wb }')
  row "$1" "$c" "${wall[$2]}"
}

build_if_missing
start_xvfb
ensure_prefix
# A server left over from an interrupted run would carry its clients into the first scenario.
wineserver -k 2>/dev/null || true
wineserver -w 2>/dev/null || true
note "display $DISPLAY, $measure_s s per scenario, CLK_TCK $clk_tck"

run_scenario 1 "idle, no device" velmo none still
run_scenario 2 "immediate device, mouse still" velmo immediate still
run_scenario 5 "no device, mouse moving" velmo none moving
run_scenario 6 "buffered device, mouse still" velmo buffered still
# Each reader run follows the velmo run it is compared with, so that both see the same machine.
for ((round = 1; round <= rounds; round++)); do
  run_scenario 3 "immediate device, mouse moving" velmo immediate moving
  run_scenario 4 "reader, immediate, mouse moving" reader immediate moving
  run_scenario 7 "buffered device, mouse moving" velmo buffered moving
  run_scenario 8 "reader, buffered, mouse moving" reader buffered moving
done

echo
echo "velmo.exe CPU under Wine, $measure_s s per scenario ($rounds rounds of 3, 4, 7 and 8)," \
  "devices nonexclusive foreground," \
  "1 tick = $(awk -v h="$clk_tck" 'BEGIN { print 1000 / h }') ms"
printf '%-40s %8s %7s  %8s %7s\n' "" "velmo s" "%core" "wsrv s" "%core"
for n in 1 2 3 4 5 6 7 8; do
  row "$n ${titles[n]}" "${velmo_cpu[$n]}" "${wall[$n]}" "${server_cpu[$n]}"
done
echo "own cost beyond Wine's:"
difference "2-1 immediate device, mouse still" 2 1
difference "3-5 immediate device, mouse moving" 3 5
difference "6-1 buffered device, mouse still" 6 1
difference "7-5 buffered device, mouse moving" 7 5
echo "velmo over the reader, mouse moving (the aim is at most 1.25):"
ratio() { # label velmo-scenario reader-scenario
  awk -v l="$1" -v a="${velmo_cpu[$2]}" -v b="${velmo_cpu[$3]}" \
    'BEGIN { if (b > 0) printf "%-40s %8.2f\n", l, a / b; else printf "%-40s %8s\n", l, "n/a" }'
}
ratio "3/4 immediate" 3 4
ratio "7/8 buffered" 7 8
echo "one write of the data line, CPU per write (velmo_label_write_benchmark.exe):"
wine explorer "/desktop=$desktop,1024x768" "$label_bench" 2>/dev/null | tr -d '\r'
wineserver -w 2>/dev/null || true
awk -v d=$(( $(now_ns) - started )) 'BEGIN { printf "whole run: %.1f s\n", d / 1e9 }'
