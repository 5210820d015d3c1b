#!/usr/bin/env bash
# Configures and builds everything into build/ (ccache when present).
# VELSOR_JOBS limits the parallel compile jobs (default: every core).
# VELSOR_SANITIZE=1 builds with the address, leak and undefined-behaviour checks into build-asan/.
# VELSOR_TESTS=0 builds the programs only, without the tests and their packages.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
tests=${VELSOR_TESTS:-1}
if [[ $tests == 1 ]]; then
  bash "$here/scripts/setup.sh" --tests
else
  bash "$here/scripts/setup.sh"
fi
sanitize=OFF
default_build=$here/build
if [[ ${VELSOR_SANITIZE:-0} == 1 ]]; then
  sanitize=ON
  default_build=$here/build-asan
fi
build=${VELSOR_BUILD_DIR:-$default_build}
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
  # Paths relative to the checkout, so that two checkouts share the cache.
  export CCACHE_BASEDIR="$here" CCACHE_NOHASHDIR=true
fi
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=${VELSOR_BUILD_TYPE:-RelWithDebInfo} \
  -DVELSOR_SANITIZE=$sanitize -DVELSOR_TESTS=$([[ $tests == 1 ]] && echo ON || echo OFF) \
  "${launcher[@]+"${launcher[@]}"}" >/dev/null
cmake --build "$build" -j "${VELSOR_JOBS:-$(nproc)}"
