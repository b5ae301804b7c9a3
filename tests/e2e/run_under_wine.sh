#!/usr/bin/env bash
# Runs the end-to-end driver in a Wine virtual desktop on a private X server.
#
#   run_under_wine.sh --start                 start the shared X server, make a fresh prefix
#   run_under_wine.sh --stop                  stop what --start started
#   run_under_wine.sh DRIVER VELMO AREA       run one area of the driver against the program
#
# State (X server, prefix, work files) lives in $VELMO_E2E_STATE, by default ./e2e-wine. A run
# without a prior --start sets everything up for itself and tears it down afterwards.
# VELMO_E2E_DPI (default 96) is the screen density the run sees, VELMO_E2E_DESKTOP (WIDTHxHEIGHT)
# its screen size in pixels if not 1024x768 scaled to that density; WINEDLLOVERRIDES from the
# caller is added to ours, which is how a run hides DInput8.dll from the program.
set -euo pipefail

top=$(cd "$(dirname "$0")/../.." && pwd)
state=$(realpath -m "${VELMO_E2E_STATE:-e2e-wine}")
prefix=$state/prefix
dpi=${VELMO_E2E_DPI:-96}
# A screen of one size at any density: 1024x768 at 96 dpi, more pixels at more dpi. Wine 10 makes
# the desktop of 1536x1152 as large as the X screen instead (1024x768 and 800x600 it makes as
# asked); only the small-screen area, at 1024x768, depends on the size.
desktop_size=${VELMO_E2E_DESKTOP:-$((1024 * dpi / 96))x$((768 * dpi / 96))}
# Room for the desktop of every density a run may ask for.
x_screen_size=1600x1200
# Generous: a hung program must not hang the test run, but a slow machine must not fail it.
run_deadline=${VELMO_E2E_TIMEOUT:-150}

log() { echo "run_under_wine: $*" >&2; }

wine_env() {
  DISPLAY=":$(cat "$state/display")"
  export DISPLAY WINEPREFIX=$prefix
  export WINEDEBUG=-all
  # Keeps wineboot from offering to install Mono and Gecko.
  export WINEDLLOVERRIDES="mscoree,mshtml=${WINEDLLOVERRIDES:+;$WINEDLLOVERRIDES}"
}

# The Xvfb this state started, if it still runs.
running_xvfb() {
  local pid
  pid=$(cat "$state/xvfb.pid" 2>/dev/null) || return 1
  [[ -r /proc/$pid/cmdline ]] && tr '\0' ' ' <"/proc/$pid/cmdline" | grep -q '^Xvfb ' || return 1
  echo "$pid"
}

# Gone, or ended and waiting to be reaped: in a PID namespace whose first process reaps no
# orphans (ctest there), a stopped server stays a zombie.
has_ended() {
  local stat
  stat=$(cat "/proc/$1/stat" 2>/dev/null) || return 0
  [[ ${stat##*) } == Z* ]]
}

display_in_use() {
  [[ -e /tmp/.X11-unix/X$1 || -e /tmp/.X$1-lock ]]
}

start_xvfb() {
  local n deadline pid
  for ((n = 60; n < 90; n++)); do
    display_in_use "$n" && continue
    setsid Xvfb ":$n" -screen 0 "${x_screen_size}x24" -nolisten tcp \
      </dev/null >"$state/xvfb.log" 2>&1 &
    pid=$!
    deadline=$((SECONDS + 15))
    while kill -0 "$pid" 2>/dev/null && ((SECONDS < deadline)); do
      # The lock names the server that owns the display, which may be another one than ours.
      if [[ $({ tr -d ' ' <"/tmp/.X$n-lock"; } 2>/dev/null) == "$pid" ]] &&
        xdpyinfo -display ":$n" >/dev/null 2>&1; then
        echo "$pid" >"$state/xvfb.pid"
        echo "$n" >"$state/display"
        return 0
      fi
      sleep 0.1
    done
    # Lost the display number to someone else, or the server hangs: try the next one.
    kill "$pid" 2>/dev/null || true
  done
  log "no X server came up on displays :60 to :89 (last log: $(cat "$state/xvfb.log"))"
  return 1
}

stop() {
  local pid
  if [[ -d $prefix && -f $state/display ]]; then
    (wine_env && wineserver -k 2>/dev/null) || true
  fi
  if pid=$(running_xvfb); then
    kill "$pid"
    until has_ended "$pid"; do sleep 0.1; done
  fi
  rm -f "$state/xvfb.pid" "$state/display"
}

require_tools() {
  local tool
  for tool in Xvfb xdpyinfo xdotool wine wineserver; do
    command -v "$tool" >/dev/null || {
      log "$tool is missing: scripts/setup installs it"
      return 1
    }
  done
}

start() {
  require_tools
  mkdir -p "$state"
  stop
  start_xvfb
  rm -rf "$prefix"
  wine_env
  "$top/scripts/wine-prefix"
  # wineboot returns while the server and the services it started still work on the prefix.
  # Runs on a prefix that was not left to settle took 15 to 25 s each here instead of 3 s.
  wineserver -w
}

# Every program of the session opens in one virtual desktop of the run's size and density. Set
# in the registry, not by starting the driver through "explorer /desktop=": Wine 10 gives a
# console program started that way a console of its own, where the driver's report is lost, and
# makes that desktop as large as the X screen whatever size it is given. Wine 10 also takes the
# density and the desktop for the whole session from its first process, here the one that
# writes them: that session ends, and the driver's starts from the new settings.
set_desktop() {
  wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null
  wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d velmo /f >/dev/null
  wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v velmo /d "$desktop_size" /f >/dev/null
  wineserver -k 2>/dev/null || true
  wineserver -w
}

to_windows_path() {
  local path
  path=$(realpath "$1")
  echo "Z:${path//\//\\}"
}

run_area() {
  local driver=$1 velmo=$2 area=$3
  local own_setup=0 work result status
  if ! running_xvfb >/dev/null || [[ ! -f $prefix/system.reg ]]; then
    own_setup=1
    start
    trap stop EXIT
  fi
  wine_env
  work=$state/work/$area
  rm -rf "$work"
  mkdir -p "$work"
  result=$work/result

  set_desktop
  # The driver starts the program itself, so both live in this one desktop. The result file
  # shows that the driver ran to its end, which an exit status alone cannot tell from Wine's.
  status=0
  timeout --kill-after=5 "$run_deadline" \
    wine "$(to_windows_path "$driver")" "$area" "$(to_windows_path "$velmo")" "$work" ||
    status=$?
  # Whatever the driver left running goes now, so that the next run gets a fresh desktop.
  wineserver -k 2>/dev/null || true
  wineserver -w
  if ((status == 124 || status == 137)); then
    log "the driver did not finish within ${run_deadline} s"
    return 1
  fi
  if [[ ! -s $result ]]; then
    log "the driver wrote no result (wine exited with $status)"
    return 1
  fi
  ((own_setup)) && { trap - EXIT; stop; }
  local code
  read -r code <"$result"
  # Written by a Windows program: the line ends in CR LF.
  return "${code%$'\r'}"
}

case "${1:-}" in
  --start) start ;;
  --stop) stop ;;
  *)
    if (($# != 3)) || [[ $1 == -* ]]; then
      echo "usage: $0 --start | --stop | DRIVER VELMO AREA" >&2
      exit 2
    fi
    run_area "$@"
    ;;
esac
