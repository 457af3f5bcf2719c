#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: a normal build, then the tests again
# built with the address and undefined-behaviour sanitizers.
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/packages.sh
strandelia_install_packages
jobs=$(nproc)

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

# The window toolkit's own allocations are not ours to check: the sanitizer build leaves Qt out.
cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DSTRANDELIA_SANITIZE=ON -DSTRANDELIA_QT=OFF \
  -DSTRANDELIA_BENCH=OFF >/dev/null
cmake --build build-sanitize -j "$jobs"
ctest --test-dir build-sanitize --output-on-failure -j "$jobs"
