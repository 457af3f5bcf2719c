#!/usr/bin/env bash
# Installs what is missing, builds, generates the files a genome project has (FASTA, GFF3, BED,
# bedGraph, bigWig, VCF, BLAST), makes the demo map from them with new-map and add-track, and opens
# the viewer on it. Without a display it renders the demo map through the batch mode instead.
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/packages.sh
strandelia_install_packages
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)" --target strandelia strandelia_demo_map
files=build/demo-files
demo=build/demo-map
# The last track added marks a whole map; anything less is made again from the start.
if [ ! -f "$demo/coverage/depth.graph" ]; then
  [ -f "$files/depth.bw" ] || build/bench/strandelia-demo-map "$files" --standard-files >/dev/null
  rm -rf "$demo"
  s=build/strandelia
  $s new-map "$demo" --fasta "$files/genome.fa" --genes "$files/genes.gff3"
  $s add-track "$demo" "$files/heat_shock.bed" --menu genes/expression
  $s add-track "$demo" "$files/swissprot_tblastn.outfmt6" --menu homology --colour hit
  $s add-track "$demo" "$files/snps.vcf" --menu variation
  $s add-track "$demo" "$files/gc_1kb.bedgraph" --menu composition
  $s add-track "$demo" "$files/at_rich_regions.bed" --menu composition
  $s add-track "$demo" "$files/depth.bw" --menu coverage --colour graph
fi
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec build/strandelia --map "$demo"
fi
echo "No display found: rendering the demo map in batch mode instead."
picture="$PWD/build/demo-map.bmp"
printf 'resize 1900 1000\ntimer\nchoose genes>genes\nchoose composition>gc_1kb\nsnapshot %s\nquit\n' "$picture" |
  build/strandelia --map "$demo" --batch -
echo "The demo map is in $picture"
