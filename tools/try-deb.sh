#!/usr/bin/env bash
# Installs the Debian package into a fresh Debian 12 system that mmdebstrap makes from Debian's
# mirror, with its dependencies and no recommended package; runs it there (its version, a demo
# map, add-track, a figure in the batch mode, the window offscreen); then removes it and checks
# that none of its files is left. The system is thrown away at the end.
# usage: tools/try-deb.sh [PACKAGE]   (default: the one tools/build-deb.sh made)
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/packages.sh
strandelia_install_packages mmdebstrap
deb=$(realpath "${1:-$(ls build-deb/strandelia_*.deb)}")
inside=$(mktemp)
trap 'rm -f "$inside"' EXIT
cat >"$inside" <<'INSIDE'
set -euo pipefail
export DEBIAN_FRONTEND=noninteractive
step() { echo; echo "# $*"; }
step apt-get install ./strandelia_*.deb
cd /tmp
apt-get install -y -q --no-install-recommends ./strandelia_*.deb |
  sed -n '/^The following NEW/,/^[0-9]/p; /^Setting up strandelia/p'
step strandelia --version
strandelia --version
step strandelia-demo-map demo-map, strandelia-demo-map files --standard-files
strandelia-demo-map demo-map
strandelia-demo-map files --standard-files
step strandelia add-track demo-map files/depth.bw --menu coverage
strandelia add-track demo-map files/depth.bw --menu coverage
step strandelia --map demo-map --batch -
printf 'timer\nchoose genes>genes\nchoose coverage>depth\ntracks\nfigure demo.png\nquit\n' |
  strandelia --map demo-map --batch -
echo "demo.png: $(head -c 4 demo.png | tail -c 3), $(stat -c %s demo.png) bytes"
step the window, offscreen, for 5 seconds
status=0
QT_QPA_PLATFORM=offscreen timeout -s TERM 5 strandelia demo-map 2>window.log || status=$?
# timeout's status 124: the window was still open when the time was up.
[ "$status" -eq 124 ] || { cat window.log; echo "the window ended with status $status"; exit 1; }
echo "the window stayed open until it was closed"
step apt-get remove --purge strandelia
dpkg -L strandelia >installed-files
apt-get remove -y -q --purge strandelia | grep -E "^(Removing|Purging)" || true
left=0
while read -r file; do
  if [ -e "$file" ] && [ ! -d "$file" ]; then echo "left behind: $file"; left=1; fi
done <installed-files
[ ! -e /usr/lib/strandelia ] || { echo "left behind: /usr/lib/strandelia"; left=1; }
[ "$left" -eq 0 ] && echo "none of the package's $(wc -l <installed-files) paths is left"
exit "$left"
INSIDE
# The new system reads the packages from where this one does: the source lists it has.
shopt -s nullglob
sources=()
for list in /etc/apt/sources.list /etc/apt/sources.list.d/*.{list,sources}; do
  if [ -s "$list" ]; then sources+=("$list"); fi
done
mmdebstrap --variant=apt --quiet \
    --customize-hook="copy-in $deb /tmp" \
    --customize-hook="copy-in $inside /tmp" \
    --customize-hook="chroot \"\$1\" bash /tmp/$(basename "$inside")" \
    bookworm /dev/null "${sources[@]}"
