#!/usr/bin/env bash
# The Debian package, made from a native build as scripts/package makes it, then held to
# Debian's own checkers (lintian, desktop-file-validate, appstreamcli, groff), to the files it
# must hold and the libraries it must depend on, and run from its own files under Xvfb, where the
# window must carry the class its menu entry names and publish the icon the package installs.
#
# Usage: deb_check.sh BUILD
set -euo pipefail
if (($# != 1)); then
  echo "usage: $0 BUILD" >&2
  exit 2
fi
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$1" && pwd)
work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
failures=0

fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

if ! "$here/../../scripts/package-deb" "$build" "$work" >"$work/package.log" 2>&1; then
  cat "$work/package.log"
  exit 1
fi
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
deb=$work/velmo_${version}-1_$(dpkg --print-architecture).deb
if [[ ! -f $deb ]]; then
  fail "no $(basename "$deb"); made: $(cd "$work" && echo *.deb)"
  exit 1
fi
echo "$(basename "$deb"): $(stat -c %s "$deb") bytes"

# Every error and warning fails; lintian's informational tags are shown only.
if lintian --fail-on error,warning --display-info "$deb" >"$work/lintian.txt" 2>&1; then
  echo "lintian: no error, no warning"
else
  fail "lintian:"
fi
grep -v 'running with root privileges' "$work/lintian.txt" || true

root=$work/root
dpkg-deb --extract "$deb" "$root"
dpkg-deb --contents "$deb" | awk '{ print substr($6, 3) }' | grep -v -e '/$' -e '^$' | sort >"$work/files.txt"
sort "$here/expected_files.txt" | diff -u - "$work/files.txt" >"$work/files.diff" ||
  fail "the package's files are not the expected ones:$(printf '\n%s' "$(cat "$work/files.diff")")"

# Depends as dpkg-shlibdeps made it: the package of every library the program is linked to.
depends=$(dpkg-deb --field "$deb" Depends)
echo "Depends: $depends"
libraries=$(ldconfig -p)
for library in $(objdump -p "$root/usr/bin/velmo" | awk '/NEEDED/ { print $2 }'); do
  path=$(awk -v l="$library" '$1 == l && /x86-64/ { print $NF; exit }' <<<"$libraries")
  owner=$(dpkg -S "$path" 2>/dev/null || dpkg -S "$(readlink -f "$path")")
  package=${owner%%:*}
  tr ',' '\n' <<<"$depends" | awk '{ print $1 }' | grep -qxF "$package" ||
    fail "Depends lacks $package, for $library"
done

entry=$root/usr/share/applications/velmo.desktop
validation=$(desktop-file-validate "$entry" 2>&1) || fail "desktop-file-validate: $validation"
[[ -z $validation ]] || fail "desktop-file-validate says: $validation"
value() { sed -n "s/^$1=//p" "$entry"; }
[[ -x $root/usr/bin/$(value Exec) ]] || fail "Exec=$(value Exec) is not the packaged program"
for size in 16x16 32x32 48x48 64x64 128x128 256x256; do
  [[ -f $root/usr/share/icons/hicolor/$size/apps/$(value Icon).png ]] ||
    fail "Icon=$(value Icon) has no $size image"
done

for metainfo in "$root"/usr/share/metainfo/*.xml; do
  appstreamcli validate --no-net "$metainfo" >"$work/appstream.txt" 2>&1 ||
    fail "appstreamcli validate: $(cat "$work/appstream.txt")"
  grep -q "<release version=\"$version\" " "$metainfo" || fail "$metainfo lists no release $version"
done
# Also that the launchable names the packaged entry.
appstreamcli validate-tree --no-net "$root" >"$work/appstream.txt" 2>&1 ||
  fail "appstreamcli validate-tree: $(cat "$work/appstream.txt")"

warnings=$(zcat "$root/usr/share/man/man1/velmo.1.gz" | groff -man -ww -z 2>&1)
[[ -z $warnings ]] || fail "groff warns about the manual page: $warnings"

# The packaged program itself, on a display of its own.
exec {display_fd}<> <(:)
Xvfb -displayfd "$display_fd" -nolisten tcp -screen 0 1024x768x24 >"$work/xvfb.log" 2>&1 &
pids+=($!)
read -r -t 10 -u "$display_fd" display || { fail "Xvfb did not start"; exit 1; }
export DISPLAY=:$display
"$root/usr/bin/velmo" >"$work/velmo.log" 2>&1 &
pids+=($!)
window=
for _ in $(seq 100); do
  window=$(xdotool search --pid "${pids[1]}" 2>/dev/null | sed -n 1p) && [[ -n $window ]] && break
  sleep 0.1
done
if [[ -z $window ]]; then
  fail "the program showed no window: $(cat "$work/velmo.log")"
else
  class=$(xprop -id "$window" WM_CLASS)
  echo "$class"
  [[ $class == "WM_CLASS(STRING) = \"velmo\", \"$(value StartupWMClass)\"" ]] ||
    fail "the window's class is not velmo, $(value StartupWMClass)"

  # _NET_WM_ICON: width, height and width x height ARGB pixels, for each size in turn. Each must
  # be the packaged PNG of that size.
  read -r -a icon <<<"$(xprop -id "$window" -notype 32c _NET_WM_ICON | sed 's/^[^=]*= //; s/,//g')"
  sizes=()
  at=0
  while ((at + 2 <= ${#icon[@]})) && [[ ${icon[at]}${icon[at + 1]} =~ ^[0-9]+$ ]]; do
    width=${icon[at]} height=${icon[at + 1]}
    sizes+=("${width}x$height")
    published=$(printf '%s\n' "${icon[@]:at+2:width*height}")
    packaged=$root/usr/share/icons/hicolor/${width}x$height/apps/velmo.png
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
fi

if ((failures > 0)); then
  echo "$failures check(s) failed"
  exit 1
fi
echo "all checks passed"
