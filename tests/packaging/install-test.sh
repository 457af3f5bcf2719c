#!/usr/bin/env bash
# Installs the build into a temporary DESTDIR under a prefix the build never saw, moves the tree
# elsewhere and runs the installed program from there with a bare environment: its version, a
# map made by new-map, a BAM's track by add-track and a figure by the batch mode, with every
# module loaded from the installed tree. Then checks the launcher, the metadata and the man page
# with the tools a distribution checks them with.
# usage: install-test.sh BUILD_DIR VERSION
set -euo pipefail
build=$1
version=$2
htslib_data=/usr/share/htslib-test/test

failures=0
fail() {
  echo "FAILED: $*"
  failures=$((failures + 1))
}
not() { ! "$@"; }
# Runs the command and names the check; what a failing command printed follows its name.
check() {
  local what=$1
  shift
  if "$@" >"$scratch/output" 2>&1; then
    echo "ok: $what"
  else
    fail "$what"
    sed 's/^/  /' "$scratch/output"
  fi
}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
for tool in desktop-file-validate appstreamcli man file; do
  command -v "$tool" >/dev/null || { echo "FAILED: $tool is missing (tools/run-tests.sh installs it)"; exit 1; }
done
[ -f "$htslib_data/range.bam" ] || { echo "FAILED: htslib's test data is missing: apt-get install htslib-test"; exit 1; }

DESTDIR=$scratch/stage cmake --install "$build" --prefix /opt/strandelia >"$scratch/install.log"
mv "$scratch/stage/opt/strandelia" "$scratch/moved"
tree=$scratch/moved
mkdir "$scratch/home"

# The installed program with no variable of the build's or the caller's; the dynamic loader
# names every library it opens in trace.PID.
installed() {
  env -i PATH=/usr/bin:/bin HOME="$scratch/home" LD_DEBUG=files LD_DEBUG_OUTPUT="$scratch/trace" \
    "$@"
}
loaded_from_tree() {
  local module=$1
  local paths
  paths=$(cat "$scratch"/trace.* | grep -o "file=[^ ]*$module" | sort -u)
  rm -f "$scratch"/trace.*
  [ "$paths" = "file=$tree/lib/strandelia/$module" ] || { echo "  loaded: ${paths:-nothing}"; return 1; }
}

check "--version prints the project's version" \
  test "$(installed "$tree/bin/strandelia" --version)" = "strandelia $version"
rm -f "$scratch"/trace.*

check "new-map makes a map" installed "$tree/bin/strandelia" new-map "$scratch/map" \
  --fasta "$htslib_data/ce.fa"
check "new-map loads the import module from the installed tree" \
  loaded_from_tree strandelia-import.so

check "add-track converts a BAM" installed "$tree/bin/strandelia" add-track "$scratch/map" \
  "$htslib_data/range.bam" --menu coverage
check "add-track loads the import module from the installed tree" \
  loaded_from_tree strandelia-import.so
check "the BAM's track is in the map" test -s "$scratch/map/coverage/range.graph"

printf 'timer\nchoose coverage>range\nfigure %s\nquit\n' "$scratch/figure.png" >"$scratch/script"
check "the batch mode writes a figure" installed "$tree/bin/strandelia" --map "$scratch/map" \
  --batch "$scratch/script"
check "the figure is a PNG" grep -q "PNG image data" <(file "$scratch/figure.png")
rm -f "$scratch"/trace.*

# A link in a map folder opens that map, and the program behind it still finds its modules.
ln -s "$tree/bin/strandelia" "$scratch/map/map.map"
check "a link in the map folder runs add-track" installed "$scratch/map/map.map" add-track \
  "$scratch/map" "$htslib_data/range.bam" --name by-link
check "the link's program loads the import module from the installed tree" \
  loaded_from_tree strandelia-import.so

check "the demo map generator is installed under its name" installed \
  "$tree/bin/strandelia-demo-map" --help

if [ -f "$tree/lib/strandelia/strandelia-window.so" ]; then
  # The window runs until a signal closes it: timeout's status 124 says it was still open.
  status=0
  installed QT_QPA_PLATFORM=offscreen timeout -s TERM 5 "$tree/bin/strandelia" "$scratch/map" \
    >"$scratch/window.log" 2>&1 || status=$?
  check "the window stays open until it is closed" test "$status" -eq 124
  [ "$status" -eq 124 ] || sed 's/^/  /' "$scratch/window.log"
  check "the window loads its module from the installed tree" \
    loaded_from_tree strandelia-window.so
fi

share=$tree/share
check "the launcher passes desktop-file-validate" \
  desktop-file-validate "$share/applications/org.strandelia.Strandelia.desktop"
check "the metadata passes appstreamcli validate" \
  appstreamcli validate --no-net "$share/metainfo/org.strandelia.Strandelia.metainfo.xml"
check "the metadata gives the release" \
  grep -q "<release version=\"$version\"" "$share/metainfo/org.strandelia.Strandelia.metainfo.xml"
for page in strandelia strandelia-demo-map; do
  man_page=$share/man/man1/$page.1.gz
  man --warnings -l "$man_page" 2>"$scratch/man.warnings" >/dev/null
  check "$page(1) passes man --warnings" not grep . "$scratch/man.warnings"
  check "$page(1) gives the version" grep -q "strandelia $version" <(zcat "$man_page")
done
for size in 16 22 24 32 48 64 128 256; do
  check "the ${size} px icon" grep -q "PNG image data, $size x $size" \
    <(file "$share/icons/hicolor/${size}x${size}/apps/org.strandelia.Strandelia.png")
done
check "the scalable icon" test -s "$share/icons/hicolor/scalable/apps/org.strandelia.Strandelia.svg"
check "the completion" test -s "$share/bash-completion/completions/strandelia"
for doc in README.md copyright changelog.gz; do
  check "the $doc" test -s "$share/doc/strandelia/$doc"
done

echo "$failures failed"
[ "$failures" -eq 0 ]
