#!/usr/bin/env bash
# Installs what is missing, the yardsticks' tools included (samtools, tabix and bgzip, GNU time
# for peak memory), builds in Release and runs the benchmarks. Arguments go to the benchmark
# program, e.g. --benchmark_filter=VersusTools or --benchmark_repetitions=5.
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/packages.sh
strandelia_install_packages samtools tabix time
cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build-release -j "$(nproc)" --target strandelia_bench
build-release/bench/strandelia_bench "$@"
