#!/usr/bin/env bash
# Builds the Debian package build-deb/strandelia_VERSION_ARCH.deb in a build folder of its own and
# checks it with lintian, whose report it prints. Ends with an error when lintian reports one.
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/packages.sh
strandelia_install_packages dpkg-dev file lintian
build=build-deb
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
# Debian's own flags: the hardening every package of the distribution is built with.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
flags="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
link_flags=$(dpkg-buildflags --get LDFLAGS)
# The package needs the program, its modules and its documents, not the tests and benchmarks.
# Under /usr the modules go into the multiarch library folder, which ldconfig does not read.
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_INSTALL_PREFIX=/usr \
  -DSTRANDELIA_BENCH=OFF -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON "${launcher[@]}" \
  -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="$link_flags" \
  -DCMAKE_MODULE_LINKER_FLAGS="$link_flags" >/dev/null
cmake --build "$build" -j "$(nproc)" --target strandelia strandelia_import_module \
  strandelia_window_module strandelia_demo_map strandelia_icons strandelia_documents
rm -f "$build"/strandelia_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls "$build"/strandelia_*.deb)
echo "lintian $deb:"
lintian --fail-on error "$deb"
echo "$PWD/$deb"
