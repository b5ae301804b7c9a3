#!/usr/bin/env bash
# The packaged program's window, on an X display of its own: it must carry the class its menu
# entry names and publish the icon the package installs.
#
# Usage: packaged_window.sh FILES COMMAND...
# FILES is the package's files unpacked; COMMAND starts the packaged program, with DISPLAY set.
# The window is found by the class its menu entry names, as a desktop matches the two.
set -euo pipefail
if (($# < 2)); then
  echo "usage: $0 FILES COMMAND..." >&2
  exit 2
fi
files=$1
shift
work=$(mktemp -d)
pids=()
# The program's command runs in a process group of its own, which ends whole with the check.
cleanup() {
  for pid in "${pids[@]}"; do kill -- "-$pid" 2>/dev/null || kill "$pid" 2>/dev/null || true; done
  wait
  rm -rf "$work"
}
trap cleanup EXIT
failures=0

fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

entry=$files/usr/share/applications/velmo.desktop
wm_class=$(sed -n 's/^StartupWMClass=//p' "$entry")
[[ -n $wm_class ]] || { fail "the menu entry names no StartupWMClass" && exit 1; }

exec {display_fd}<> <(:)
Xvfb -displayfd "$display_fd" -nolisten tcp -screen 0 1024x768x24 >"$work/xvfb.log" 2>&1 &
pids+=($!)
read -r -t 10 -u "$display_fd" display || { fail "Xvfb did not start" && exit 1; }
export DISPLAY=:$display
setsid "$@" >"$work/velmo.log" 2>&1 &
pids+=($!)
window=
for _ in $(seq 100); do
  window=$(xdotool search --class "^$wm_class\$" 2>/dev/null | sed -n 1p) && [[ -n $window ]] && break
  sleep 0.1
done
if [[ -z $window ]]; then
  fail "the program showed no window of class $wm_class: $(cat "$work/velmo.log")"
  exit 1
fi
class=$(xprop -id "$window" WM_CLASS)
echo "$class"
[[ $class == "WM_CLASS(STRING) = \"velmo\", \"$wm_class\"" ]] ||
  fail "the window's class is not velmo, $wm_class"

# _NET_WM_ICON: width, height and width x height ARGB pixels, for each size in turn. Each must
# be the packaged PNG of that size.
read -r -a icon <<<"$(xprop -id "$window" -notype 32c _NET_WM_ICON | sed 's/^[^=]*= //; s/,//g')"
sizes=()
at=0
while ((at + 2 <= ${#icon[@]})) && [[ ${icon[at]}${icon[at + 1]} =~ ^[0-9]+$ ]]; do
  width=${icon[at]} height=${icon[at + 1]}
  sizes+=("${width}x$height")
  published=$(printf '%s\n' "${icon[@]:at+2:width*height}")
  packaged=$files/usr/share/icons/hicolor/${width}x$height/apps/velmo.png
  if [[ ! -f $packaged ]]; then
    fail "a ${width}x$height icon, which the package has no PNG of"
  elif [[ $published != "$(convert "$packaged" -depth 8 RGBA:- | od -An -v -tu1 -w4 |
    awk '{ printf "%.0f\n", $4 * 16777216 + $1 * 65536 + $2 * 256 + $3 }')" ]]; then
    fail "the ${width}x$height icon is not the packaged PNG"
  fi
  at=$((at + 2 + width * height))
done
echo "_NET_WM_ICON: ${sizes[*]}"
[[ ${sizes[*]} == "16x16 32x32 48x48 64x64" ]] || fail "published sizes: ${sizes[*]:-none}"
((failures == 0))
