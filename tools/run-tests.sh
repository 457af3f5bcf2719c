#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: a normal build, then the tests again
# built with the address and undefined-behaviour sanitizers, then the fuzz targets for a short,
# fixed number of inputs each (clang's libFuzzer).
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/packages.sh
# The installed program's files are checked with the tools a desktop and a distribution use.
strandelia_install_packages clang libclang-rt-14-dev poppler-utils htslib-test \
  desktop-file-utils appstream man-db file
jobs=$(nproc)

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

# The window toolkit's own allocations are not ours to check: the sanitizer build leaves Qt out.
cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DSTRANDELIA_SANITIZE=ON -DSTRANDELIA_QT=OFF \
  -DSTRANDELIA_BENCH=OFF >/dev/null
cmake --build build-sanitize -j "$jobs"
ctest --test-dir build-sanitize --output-on-failure -j "$jobs"

if command -v clang++ >/dev/null; then
  cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DSTRANDELIA_FUZZ=ON -DSTRANDELIA_QT=OFF -DSTRANDELIA_BENCH=OFF >/dev/null
  cmake --build build-fuzz -j "$jobs" --target fuzz_targets
  ctest --test-dir build-fuzz --output-on-failure -j "$jobs"
fi
