#!/usr/bin/env bash
# Sets up, builds with ASan and UBSan and runs every test through CTest, then
# builds the fuzz targets with clang and runs each for a bounded time.
# Tests run in a private network namespace with only loopback up, so nothing
# they send can leave this machine. Tests labelled slow (long waits such as
# keep-alive periods) are left to a run by hand: ctest -L slow.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"

"$root/scripts/setup.sh" asan
"$root/scripts/setup.sh" fuzz

jobs=$(nproc)
# As root a plain network namespace; otherwise one inside a user namespace
# that maps the caller to root, so that loopback can be brought up. Multicast
# goes to loopback too, for the discovery tests.
run_isolated() {
  local ns=(--net)
  [ "$(id -u)" -eq 0 ] || ns=(--user --map-root-user --net)
  unshare "${ns[@]}" -- sh -c 'ip link set lo up &&
    ip route add 224.0.0.0/4 dev lo &&
    exec "$@"' sh "$@"
}

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

status=0
run_isolated ctest --test-dir build-asan --output-on-failure -j "$jobs" -LE slow || status=1
run_isolated ctest --test-dir build-fuzz --output-on-failure -j "$jobs" || status=1
exit $status
