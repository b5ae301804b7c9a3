#!/usr/bin/env bash
# The Debian package as a user meets it, in a clean root of the release it is built for: piuparts
# installs it there with apt, removes and purges it, and finds no file of it left; then it is
# installed again and its window shown (packaged_window.sh). The clean root is mmdebstrap's apt
# variant, cached (scripts/lib/debian-roots.sh); piuparts works on a copy of it and the window's
# run on an overlay. As root, with the network, which apt needs.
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
trap 'rm -rf --one-file-system "$work"' EXIT
echo "install check: $(basename "$deb") in a clean Debian $release root"
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# Debian 13's debconf leaves a work folder of its own behind, which Debian 12's piuparts does not
# know of.
if piuparts --existing-chroot "$root" --distribution "$release" --tmpdir "$work" \
  --ignore=/var/cache/debconf/tmp.ci/ "$deb" >"$work/piuparts.log" 2>&1; then
  echo "piuparts: $(grep -o 'PASS: All tests.' "$work/piuparts.log")"
else
  cat "$work/piuparts.log"
  fail "piuparts"
fi

mkdir -p "$work/package" "$work/root"
cp "$deb" "$work/package/"
dpkg-deb --extract "$deb" "$work/files"
# Also run by packaged_window.sh's shell, which has a work folder of its own.
export install_root=$root install_work=$work
inside() {
  debian_enter "$install_root" "$install_work/root" --network \
    --bind "$install_work/package" /tmp/package --env "DISPLAY=${DISPLAY:-}" -- \
    /bin/bash -euo pipefail -c "$1"
}
inside "
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq /tmp/package/*.deb >/dev/null
" >"$work/install.log" 2>&1 || { cat "$work/install.log" && exit 1; }
export -f debian_enter inside
"$here/packaged_window.sh" "$work/files" bash -c "inside 'exec velmo'" ||
  fail "the installed program's window"

if ((failures > 0)); then
  echo "install check: $failures check(s) failed on Debian $release"
  exit 1
fi
echo "install check: installed, removed and purged with nothing left, and shown, on Debian $release"
