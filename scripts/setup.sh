#!/usr/bin/env bash
# Installs the Debian packages the project needs (when missing), then configures
# and builds one build tree.
#   scripts/setup.sh [release|asan|fuzz]
# release -> build/       the runnable program directory build/bin/
# asan    -> build-asan/  optimised with debug info, ASan + UBSan, with all tests
# fuzz    -> build-fuzz/  clang libFuzzer targets and only what they need
set -euo pipefail

flavour=${1:-release}
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

install_missing_packages() {
  local wanted missing=()
  wanted=$(grep -v '^\s*#' scripts/debian-packages.txt | awk 'NF {print $1}')
  for pkg in $wanted; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'ok installed'; then
      missing+=("$pkg")
    fi
  done
  if [ ${#missing[@]} -gt 0 ]; then
    echo "setup: installing ${missing[*]}"
    as_root apt-get update -qq
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
  fi
}

# The npm package that the ONVIF device emulator is held to, exactly as the
# committed lock file pins it; the tests then run without any network. npm ci
# starts from an empty node_modules, so it runs only when the lock changed.
install_fixture_validation_packages() {
  local dir=tests/peers/fixture-validation stamp lock
  if ! command -v npm >/dev/null 2>&1; then
    as_root apt-get update -qq
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends npm
  fi
  stamp="$dir/node_modules/.lock-sha256"
  lock=$(sha256sum "$dir/package-lock.json" | awk '{print $1}')
  if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$lock" ]; then
    return
  fi
  (cd "$dir" && npm ci --no-audit --no-fund --loglevel=error)
  echo "$lock" > "$stamp"
}

configure_and_build() {
  local dir args=(-G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo)
  case "$flavour" in
    release) dir=build ;;
    asan)    dir=build-asan; args+=(-DAMBREL_SANITIZE=ON -DAMBREL_BUILD_BENCH=ON) ;;
    fuzz)    dir=build-fuzz; args+=(-DAMBREL_FUZZ=ON -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++) ;;
    *) echo "setup: unknown build '$flavour' (release, asan, fuzz)" >&2; exit 2 ;;
  esac
  # A compiler cache makes a rebuild in a fresh clone on the same machine cheap;
  # paths are taken relative to the checkout so that any clone shares it.
  if command -v ccache >/dev/null 2>&1; then
    export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=1
    args+=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  fi
  cmake -S . -B "$dir" "${args[@]}" >/dev/null
  cmake --build "$dir" -j "$(nproc)"
}

install_missing_packages
if [ "$flavour" = asan ]; then
  install_fixture_validation_packages
fi
configure_and_build
