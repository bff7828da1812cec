#!/usr/bin/env bash
# Configures and builds one build tree, or only the named targets of it; the
# packages must be there already (scripts/packages.sh, or scripts/setup.sh
# for both steps).
#   scripts/build.sh [release|asan|fuzz] [target...]
# release -> build/       the runnable program directory build/bin/
# asan    -> build-asan/  optimised with debug info, ASan + UBSan, with all tests
# fuzz    -> build-fuzz/  clang libFuzzer targets and only what they need
set -euo pipefail

flavour=${1:-release}
targets=("${@:2}")
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"

args=(-G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo)
case "$flavour" in
  release) dir=build ;;
  asan)    dir=build-asan; args+=(-DAMBREL_SANITIZE=ON -DAMBREL_BUILD_BENCH=ON) ;;
  fuzz)    dir=build-fuzz; args+=(-DAMBREL_FUZZ=ON -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++) ;;
  *) echo "setup: unknown build '$flavour' (release, asan, fuzz)" >&2; exit 2 ;;
esac
# A compiler cache makes a rebuild in a fresh clone on the same machine cheap;
# paths are taken relative to the checkout so that any clone shares it. The
# sloppiness lets it cache what is compiled with a precompiled header (no
# source uses __TIME__ or __DATE__; the header is made in the same build).
if command -v ccache >/dev/null 2>&1; then
  export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=1
  export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
  args+=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S . -B "$dir" "${args[@]}" >/dev/null
build=(cmake --build "$dir" -j "$(nproc)")
if [ ${#targets[@]} -gt 0 ]; then build+=(--target "${targets[@]}"); fi
"${build[@]}"
