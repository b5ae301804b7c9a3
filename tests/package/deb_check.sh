#!/usr/bin/env bash
# The Debian package, made from a native build as scripts/package makes it, then held to
# Debian's own checkers (lintian, desktop-file-validate, appstreamcli, groff), to the files it
# must hold and the libraries it must depend on, and run from its own files under Xvfb
# (packaged_window.sh).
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
trap 'rm -rf "$work"' EXIT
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
package_version=$(dpkg-parsechangelog --file "$build/debian/changelog" --show-field Version)
# The revision names the release the package is built on and for.
release=$(. /etc/os-release && echo "$VERSION_ID")
[[ $package_version == "$version-1~deb$release" ]] ||
  fail "the package's version is $package_version, not $version-1~deb$release"
deb=$work/velmo_${package_version}_$(dpkg --print-architecture).deb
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

# The packaged program itself, run from its own files.
"$here/packaged_window.sh" "$root" "$root/usr/bin/velmo" || fail "the packaged program's window"

if ((failures > 0)); then
  echo "$failures check(s) failed"
  exit 1
fi
echo "all checks passed"
