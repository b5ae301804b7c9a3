# Debian roots made with mmdebstrap and kept on the machine, outside any clone: the other
# release's root that scripts/test builds and tests in, and the clean roots the package is
# installed in. Sourced by bash scripts that run as root.
#
# A root is made once for each set of mmdebstrap arguments, in a temporary folder renamed into
# place only when mmdebstrap has finished, so that an interrupted build never passes for a root.
# Each user holds a shared lock on the root's lock file while it runs; whoever builds holds it
# exclusively, and a root made for older arguments is removed only when no one holds its lock.
# No run changes a cached root: each works in an overlay of its own (debian_enter).

debian_roots=${VELMO_ROOTS:-/var/cache/velmo/roots}

# debian_root NAME RELEASE KEY MMDEBSTRAP-ARGUMENT...
# Sets root to the root that `mmdebstrap MMDEBSTRAP-ARGUMENT... RELEASE DIR` makes, made now if
# it is not there yet, and holds it for as long as the calling shell lives. KEY is whatever else
# the root depends on (the package list a hook installs).
debian_root() {
  local name=$1 release=$2 key=$3
  shift 3
  key=$(printf '%s\0' "$key" "$release" "$@" | sha256sum | cut -c 1-16)
  root=$debian_roots/$name-$release-$key
  mkdir -p "$debian_roots"
  local lock
  exec {lock}>>"$root.lock"
  flock -s "$lock"
  if [[ ! -d $root ]]; then
    flock -x "$lock"
    if [[ ! -d $root ]]; then
      # Whatever an interrupted build left. mmdebstrap's mounts in the root it makes are in a
      # mount namespace of its own, which ends with it, so that none is left here.
      rm -rf --one-file-system "$root".building.*
      local building
      building=$(mktemp -d "$root.building.XXXXXX")
      echo "making the Debian $release root $root (once, then cached)" >&2
      local started=$SECONDS
      if ! unshare --mount --propagation private mmdebstrap "$@" "$release" "$building" \
        >"$building.log" 2>&1; then
        cat "$building.log" >&2
        rm -rf --one-file-system "$building" "$building.log"
        echo "mmdebstrap could not make the Debian $release root" >&2
        return 1
      fi
      mv -T "$building" "$root"
      rm -f "$building.log"
      echo "made the Debian $release root in $((SECONDS - started)) s" >&2
    fi
    flock -s "$lock"
  fi
  local other held
  for other in "$debian_roots/$name-$release"-*.lock; do
    [[ $other != "$root.lock" ]] || continue
    exec {held}>>"$other"
    if flock -n -x "$held"; then
      rm -rf --one-file-system "${other%.lock}" "${other%.lock}".building.*
    fi
    exec {held}>&-
  done
}

# debian_enter ROOT WORK [--network] [--bind HOST INSIDE]... [--env NAME=VALUE]... -- COMMAND...
# Runs COMMAND as root in ROOT, in mount, pid and network namespaces of its own: ROOT is seen
# through an overlay whose changes go to the empty folder WORK, with its own /proc, /tmp,
# /dev/shm and loopback, and each HOST folder bound at INSIDE. The namespaces end with COMMAND,
# and everything left running in them with it. With --network, the machine's network is kept.
# The environment is HOME, LANG, TERM and PATH, and each NAME=VALUE given.
debian_enter() {
  local lower=$1 work=$2
  shift 2
  local network=false binds=() environment=()
  while (($# > 0)) && [[ $1 != -- ]]; do
    case $1 in
      --network) network=true ;;
      --bind) binds+=("$2" "$3") && shift 2 ;;
      --env) environment+=("$2") && shift ;;
      *) echo "debian_enter: unknown option $1" >&2 && return 2 ;;
    esac
    shift
  done
  shift
  local namespaces=(--mount --pid)
  $network || namespaces+=(--net)
  unshare "${namespaces[@]}" --kill-child --propagation private /bin/bash -c '
    set -euo pipefail
    lower=$1 work=$2 network=$3 binds=$4 environment=$5
    shift 5
    mkdir -p "$work/upper" "$work/work" "$work/merged"
    root=$work/merged
    mount -t overlay overlay -o "lowerdir=$lower,upperdir=$work/upper,workdir=$work/work" "$root"
    mount -t proc proc "$root/proc"
    mount --rbind /dev "$root/dev"
    mount -t tmpfs tmpfs "$root/dev/shm"
    mount --rbind /sys "$root/sys"
    mount -t tmpfs -o mode=1777 tmpfs "$root/tmp"
    for ((i = 0; i < binds; i++)); do
      mkdir -p "$root$2"
      mount --bind "$1" "$root$2"
      shift 2
    done
    if $network; then
      cp /etc/resolv.conf "$root/etc/resolv.conf"
    else
      ip link set lo up
    fi
    exec chroot "$root" /usr/bin/env -i HOME=/root LANG=C.UTF-8 TERM="${TERM:-dumb}" \
      PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin "${@:1:environment}" \
      "${@:environment+1}"
  ' debian_enter "$lower" "$work" "$network" $((${#binds[@]} / 2)) ${#environment[@]} \
    "${binds[@]}" "${environment[@]}" "$@"
}
