#!/usr/bin/env bash
# The Debian package as a user meets it, in a clean root of the release it is built for: installed
# with apt, its window shown, then removed and purged, with no file of it left. The steps are
# piuparts' own: the package's dependencies are installed first, so that the files before its
# install and after its purge can be compared whole. The clean root is mmdebstrap's apt variant,
# cached (scripts/lib/debian-roots.sh); each run works in an overlay of it. As root, with the
# network, which apt needs.
#
# Usage: install_check.sh DIR RELEASE   (DIR holds the package, velmo_*.deb)
set -euo pipefail
if (($# != 2)); then
  echo "usage: $0 DIR RELEASE" >&2
  exit 2
fi
here=$(cd "$(dirname "$0")" && pwd)
release=$2
debs=("$(cd "$1" && pwd)"/velmo_*.deb)
if ((${#debs[@]} != 1)) || [[ ! -f ${debs[0]} ]]; then
  echo "install check: $1 should hold one velmo_*.deb: ${debs[*]}" >&2
  exit 1
fi
deb=${debs[0]}
source "$here/../../scripts/lib/debian-roots.sh"
debian_root clean "$release" "" --variant=apt

work=$(mktemp -d /var/tmp/velmo-install.XXXXXX)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/package" "$work/root"
cp "$deb" "$work/package/"
dpkg-deb --extract "$deb" "$work/files"
inside() {
  debian_enter "$root" "$work/root" --network --bind "$work/package" /tmp/package \
    --env "DISPLAY=${DISPLAY:-}" -- /bin/bash -euo pipefail -c "$1"
}
echo "install check: $(basename "$deb") in a clean Debian $release root"

# What is there, but for what dpkg and apt keep of their own work.
files='find / -xdev \( -path /var/lib/dpkg -o -path /var/lib/apt -o -path /var/cache/apt \
  -o -path /var/cache/debconf -o -path /var/log \) -prune -o -printf "%y %p\n" | sort'
inside "
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  # What it depends on and recommends, as apt's default install takes it.
  apt-get satisfy -y -qq \"\$(dpkg-deb --field /tmp/package/*.deb Depends), \$(dpkg-deb --field /tmp/package/*.deb Recommends)\" >/dev/null
  $files >/tmp/package/before.txt
  apt-get install -y -qq /tmp/package/*.deb >/dev/null
  dpkg-query -W -f='\${Status}\n' velmo >/tmp/package/status.txt
  dpkg-query -L velmo >/tmp/package/installed.txt
  $files >/tmp/package/before-run.txt
" >"$work/install.log" 2>&1 || { cat "$work/install.log" && exit 1; }
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}
[[ $(cat "$work/package/status.txt") == "install ok installed" ]] ||
  fail "apt left velmo $(cat "$work/package/status.txt")"
echo "installed: $(wc -l <"$work/package/installed.txt") paths"

"$here/packaged_window.sh" "$work/files" \
  bash -c "$(declare -p root work); $(declare -f debian_enter inside); inside 'exec velmo'" ||
  fail "the installed program's window"

# What the program itself wrote as it ran (font caches, FLTK's preferences) is the user's, as in
# any home folder, not the package's.
inside "$files" >"$work/package/after-run.txt" 2>"$work/run.log" || { cat "$work/run.log" && exit 1; }
comm -13 "$work/package/before-run.txt" "$work/package/after-run.txt" >"$work/package/run.txt"
echo "written by the program as it ran: $(awk '{ print $2 }' "$work/package/run.txt" |
  awk '{ for (top in seen) if (index($0, top "/") == 1) next; seen[$0]; print }' | paste -sd ' ')"

inside "
  export DEBIAN_FRONTEND=noninteractive
  apt-get remove -y -qq velmo >/dev/null
  while read -r path; do [[ ! -e \$path || -d \$path ]] || echo \"\$path\"; done \
    </tmp/package/installed.txt >/tmp/package/removed-left.txt
  # apt knows a package installed from a file only while it is installed, or while its
  # configuration is left: a package whose removal left nothing is purged by dpkg.
  dpkg --purge velmo
  dpkg-query -W -f='\${db:Status-Status}\n' velmo >/tmp/package/status.txt 2>/dev/null || true
  $files >/tmp/package/after.txt
" >"$work/remove.log" 2>&1 || { cat "$work/remove.log" && exit 1; }
[[ $(cat "$work/package/status.txt") == "" || $(cat "$work/package/status.txt") == not-installed ]] ||
  fail "purged, dpkg still has velmo $(cat "$work/package/status.txt")"
[[ ! -s $work/package/removed-left.txt ]] ||
  fail "removed, but these files are left: $(cat "$work/package/removed-left.txt")"
comm -23 "$work/package/after.txt" "$work/package/run.txt" |
  diff -u "$work/package/before.txt" - >"$work/left.diff" ||
  fail "purged, but the files are not those before the install:$(printf '\n%s' "$(cat "$work/left.diff")")"

if ((failures > 0)); then
  echo "install check: $failures check(s) failed on Debian $release"
  exit 1
fi
echo "install check: installed, shown, removed and purged on Debian $release, nothing left"
