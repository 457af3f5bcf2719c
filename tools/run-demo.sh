#!/usr/bin/env bash
# Installs what is missing, builds, generates the demo map and opens the viewer on it. Without a
# display it renders the demo map through the batch mode instead.
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/packages.sh
strandelia_install_packages
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)" --target strandelia strandelia_demo_map
demo=build/demo-map
[ -f "$demo/_data/chromosomes" ] || build/bench/strandelia_demo_map "$demo" --preset demo
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec build/strandelia --map "$demo"
fi
echo "No display found: rendering the demo map in batch mode instead."
picture="$PWD/build/demo-map.bmp"
printf 'resize 1900 1000\ntimer\nchoose genes>genes\nchoose composition>gc_1kb\nsnapshot %s\nquit\n' "$picture" |
  build/strandelia --map "$demo" --batch -
echo "The demo map is in $picture"
