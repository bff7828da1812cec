#!/usr/bin/env bash
# Installs the packages the project needs (when missing), then configures
# and builds one build tree (or only the named targets of it).
#   scripts/setup.sh [release|asan|fuzz] [target...]
# release -> build/       the runnable program directory build/bin/
# asan    -> build-asan/  optimised with debug info, ASan + UBSan, with all tests
# fuzz    -> build-fuzz/  clang libFuzzer targets and only what they need
set -euo pipefail

flavour=${1:-release}
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

"$root/scripts/packages.sh" "$flavour"
"$root/scripts/build.sh" "$flavour" "${@:2}"
