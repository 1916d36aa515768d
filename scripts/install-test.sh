#!/usr/bin/env bash
# The game as a Linux desktop installs it, and its Debian package:  scripts/install-test.sh BUILD
# BUILD is a built plain build (./test gives build-plain). Everything happens in scratch
# folders, removed at the end; nothing is installed on this machine.
#  1. `cmake --install` (prefix /usr, into a scratch folder): the program, the desktop entry,
#     the metainfo, the icons (each PNG of its size, drawn as the page draws its own) and the
#     SVG, where a desktop looks; desktop-file-validate and appstreamcli pass; the program names
#     no file of the source or build tree (it carries everything it reads).
#  2. `cpack`: the .deb holds the same files, runs no script of its own on install or removal,
#     and has the project's version.
#  3. As root: a fresh Debian 12 (debootstrap's minimal system, made once into build-debian12/
#     and copied for each run) installs the package with apt-get, which fetches what it depends
#     on; a player whose folder already holds saved progress plays it headless for 60 steps;
#     apt-get purges it. The progress is where it was, the run's own start counted and nothing
#     else changed. Not root (no chroot): the same, with the package's files unpacked by dpkg-deb
#     into a scratch root and every package it depends on looked up in this machine's archive.
set -euo pipefail
build=$(cd "${1:?usage: scripts/install-test.sh BUILD}" && pwd)
repo=$(cd "$(dirname "$0")/.." && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
app=org.brelvonda.Brelvonda
fail() {
  echo "install-test: $*" >&2
  exit 1
}

# 1. The install.
DESTDIR="$scratch/install" cmake --install "$build" --prefix /usr >/dev/null
root=$scratch/install/usr
expected=(bin/brelvonda share/applications/$app.desktop share/metainfo/$app.metainfo.xml
  share/icons/hicolor/scalable/apps/$app.svg)
sizes=(16 22 24 32 48 64 128 256)
for size in "${sizes[@]}"; do expected+=("share/icons/hicolor/${size}x${size}/apps/$app.png"); done
installed=$(cd "$root" && find . -type f | sed 's|^\./||' | sort)
[ "$installed" = "$(printf '%s\n' "${expected[@]}" | sort)" ] ||
  fail "cmake --install put these files: $installed"
for size in "${sizes[@]}"; do
  png=$root/share/icons/hicolor/${size}x${size}/apps/$app.png
  read -r w h < <(python3 -c 'import struct,sys; d=open(sys.argv[1],"rb").read(24); print(*struct.unpack(">II", d[16:24]))' "$png")
  [ "$w $h" = "$size $size" ] || fail "the ${size}x${size} icon is $w x $h"
done
# The desktop's icon and the page's are one picture: the square one, drawn by each.
python3 "$repo/src/platform/desktop/install/make_icons.py" "$repo/src/platform/frontend/icon.json" \
  --rgba 64 >"$scratch/desktop.rgba"
node -e 'import(process.argv[1]).then((m) => process.stdout.write(m.drawIcon(64)))' \
  "$repo/src/platform/web/site/icon.mjs" >"$scratch/page.rgba"
cmp -s "$scratch/desktop.rgba" "$scratch/page.rgba" || fail "the desktop's icon is not the page's"
desktop-file-validate "$root/share/applications/$app.desktop"
appstreamcli validate --strict --no-net "$root/share/metainfo/$app.metainfo.xml"
appstreamcli validate-tree --no-net "$scratch/install"
if grep -aqF "$repo" "$root/bin/brelvonda"; then fail "the program names files of $repo"; fi
echo "installed: ${#expected[@]} files, desktop-file-validate and appstreamcli passed"

# 2. The package.
(cd "$scratch" && cpack --config "$build/CPackConfig.cmake" -B "$scratch/package" >/dev/null)
deb=$(ls "$scratch"/package/*.deb)
version=$(dpkg-deb -f "$deb" Version)
grep -qF "<release version=\"$version\"" "$root/share/metainfo/$app.metainfo.xml" ||
  fail "the package's version $version is not the metainfo's release"
[ "$(dpkg-deb -f "$deb" Package)" = brelvonda ] || fail "the package is not called brelvonda"
packaged=$(dpkg-deb --fsys-tarfile "$deb" | tar -t | grep -v '/$' | sed 's|^\./usr/||' | sort)
[ "$packaged" = "$installed" ] || fail "the package holds other files than the install: $packaged"
scripts=$(dpkg-deb --ctrl-tarfile "$deb" | tar -t | sed 's|^\./||' | grep -v -x -e '' -e control -e md5sums || true)
[ -z "$scripts" ] || fail "the package runs scripts of its own: $scripts"
depends=$(dpkg-deb -f "$deb" Depends)
grep -q 'libsdl2-2.0-0' <<<"$depends" || fail "the package does not depend on SDL2: $depends"
echo "packaged: $(basename "$deb"), $(stat -c %s "$deb") bytes; depends on $depends"

# 3. Installed, played with a player's saved progress, and removed.
progress='[data]\nvc=4\nnivel_arcade=7\nbest_arcade_3=12345\n'
progress_kept() {
  for kept in vc=5 nivel_arcade=7 best_arcade_3=12345; do
    grep -qx "$kept" "$1" || fail "the saved progress lost $kept: $(cat "$1")"
  done
}

if [ "$(id -u)" -eq 0 ] && command -v debootstrap >/dev/null 2>&1; then
  debian=$repo/build-debian12
  if [ ! -d "$debian/base" ]; then
    echo "making a fresh Debian 12 in $debian/base (once)"
    rm -rf "$debian/base.partial"
    mkdir -p "$debian"
    debootstrap --variant=minbase bookworm "$debian/base.partial" http://deb.debian.org/debian >/dev/null
    cp /etc/resolv.conf "$debian/base.partial/etc/resolv.conf"
    chroot "$debian/base.partial" apt-get update -qq
    rm -f "$debian"/base.partial/var/cache/apt/archives/*.deb
    mv "$debian/base.partial" "$debian/base"
  fi
  root=$scratch/debian12
  cp -a "$debian/base" "$root"
  cp /etc/resolv.conf "$root/etc/resolv.conf"
  # What apt-get downloaded before, kept beside the system so that a run needs no network.
  mkdir -p "$debian/archives"
  find "$debian/archives" -name '*.deb' -exec cp {} "$root/var/cache/apt/archives/" \;
  cp "$deb" "$root/tmp/brelvonda.deb"
  in_root() {
    chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin DEBIAN_FRONTEND=noninteractive "$@"
  }
  install=(apt-get install -y -qq --no-install-recommends /tmp/brelvonda.deb)
  if ! in_root "${install[@]}" >"$scratch/apt.log" 2>&1; then
    in_root apt-get update -qq
    in_root "${install[@]}" >"$scratch/apt.log" 2>&1 || { cat "$scratch/apt.log" >&2; fail "apt-get could not install the package"; }
  fi
  find "$root/var/cache/apt/archives" -maxdepth 1 -name '*.deb' -exec cp {} "$debian/archives/" \;
  unpacked=$(grep -c '^Unpacking' "$scratch/apt.log" || true)
  for file in "${expected[@]}"; do
    [ -f "$root/usr/$file" ] || fail "the installed package has no /usr/$file"
  done
  saves=$root/home/player/.local/share/brelvonda
  mkdir -p "$saves" "$root/tmp/elsewhere"
  printf "$progress" >"$saves/brelvonda.ini"
  chroot "$root" /usr/bin/env -i HOME=/home/player PATH=/usr/bin:/bin \
    sh -c 'cd /tmp/elsewhere && brelvonda --headless --steps 60 --screenshot /tmp/shot.png'
  [ -s "$root/tmp/shot.png" ] || fail "the installed program drew no screenshot"
  [ -z "$(ls -A "$root/tmp/elsewhere")" ] || fail "the program wrote into its working folder"
  in_root apt-get purge -y -qq brelvonda >>"$scratch/apt.log" 2>&1
  for file in "${expected[@]}"; do
    [ ! -e "$root/usr/$file" ] || fail "the package's /usr/$file is left after its removal"
  done
  progress_kept "$saves/brelvonda.ini"
  echo "a fresh Debian 12 installed it with apt-get ($unpacked packages, its dependencies with it), played 60 steps, purged it; the saved progress kept"
else
  tr ',' '\n' <<<"$depends" | while read -r name relation wanted; do
    [ -n "$name" ] || continue
    offered=$(apt-cache show --no-all-versions "$name" 2>/dev/null | awk '/^Version:/ {print $2; exit}')
    [ -n "$offered" ] || fail "the archive offers no $name"
    if [ -n "$relation" ]; then
      relation=${relation#(}
      wanted=${wanted%)}
      dpkg --compare-versions "$offered" "$relation" "$wanted" ||
        fail "the archive's $name is $offered, the package wants $relation $wanted"
    fi
  done
  home=$scratch/home
  saves=$home/.local/share/brelvonda
  mkdir -p "$saves" "$scratch/elsewhere"
  printf "$progress" >"$saves/brelvonda.ini"
  dpkg-deb -x "$deb" "$scratch/root"
  (cd "$scratch/elsewhere" && env -i HOME="$home" PATH=/usr/bin:/bin \
    "$scratch/root/usr/bin/brelvonda" --headless --steps 60 --screenshot "$scratch/shot.png")
  [ -s "$scratch/shot.png" ] || fail "the packaged program drew no screenshot"
  [ -z "$(ls -A "$scratch/elsewhere")" ] || fail "the program wrote into its working folder"
  rm -rf "$scratch/root"
  progress_kept "$saves/brelvonda.ini"
  echo "not root, so not installed: the package unpacked, played 60 steps and removed; the saved progress kept"
fi
