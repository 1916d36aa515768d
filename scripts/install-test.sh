#!/usr/bin/env bash
# The game as a Linux desktop installs it, and its Debian package:  scripts/install-test.sh BUILD
# BUILD is a built plain build (./test gives build-plain). Everything happens in a scratch
# folder, removed at the end; nothing is installed on this machine.
#  1. `cmake --install` (prefix /usr, into the scratch folder): the program, the desktop entry,
#     the metainfo, the icons (each PNG of its size, drawn as the page draws its own) and the
#     SVG, where a desktop looks; desktop-file-validate and appstreamcli pass; the program names
#     no file of the source or build tree (it carries everything it reads).
#  2. `cpack`: the .deb holds the same files, runs no script of its own on install or removal,
#     has the project's version, and every package it depends on is offered, at a version that
#     satisfies it, by this machine's Debian archive (a fresh Debian 12 installs them from there).
#  3. The package's files unpacked into a scratch root and its program run there headless for
#     60 steps, as a player whose folder already holds saved progress; then the root removed:
#     the progress is where it was, the run's own start counted and nothing else changed.
# Why not `dpkg -i` into a fresh Debian 12 made by debootstrap: that downloads a system and the
# forty packages SDL2 brings, minutes of network on every run of ./test (docs/install.md).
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
echo "packaged: $(basename "$deb"), $(stat -c %s "$deb") bytes; depends on $depends"

# 3. Unpacked and played, with a player's saved progress, then removed.
home=$scratch/home
saves=$home/.local/share/brelvonda
mkdir -p "$saves" "$scratch/elsewhere"
printf '[data]\nvc=4\nnivel_arcade=7\nbest_arcade_3=12345\n' >"$saves/brelvonda.ini"
dpkg-deb -x "$deb" "$scratch/root"
(cd "$scratch/elsewhere" && env -i HOME="$home" PATH=/usr/bin:/bin \
  "$scratch/root/usr/bin/brelvonda" --headless --steps 60 --screenshot "$scratch/shot.png")
[ -s "$scratch/shot.png" ] || fail "the packaged program drew no screenshot"
[ -z "$(ls -A "$scratch/elsewhere")" ] || fail "the program wrote into its working folder"
rm -rf "$scratch/root"
for kept in vc=5 nivel_arcade=7 best_arcade_3=12345; do
  grep -qx "$kept" "$saves/brelvonda.ini" || fail "the saved progress lost $kept: $(cat "$saves/brelvonda.ini")"
done
echo "played 60 steps from the unpacked package; the saved progress kept through its removal"
