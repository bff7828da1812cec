#!/usr/bin/env bash
# Sets up, builds with ASan and UBSan and runs every test through CTest, then
# builds the fuzz targets with clang and runs each for a bounded time.
# Tests run in a private network namespace with only loopback up, so nothing
# they send can leave this machine; inside it, every test that starts the core
# or the ONVIF library gets a network of its own (tests/run-in-own-network.sh),
# so that they run side by side. Tests labelled slow (long waits such as
# keep-alive periods) are left to a run by hand: ctest -L slow.
# At its end it prints how long each phase took and how many cores it had,
# and which cases were skipped and why.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"

jobs=$(nproc)
phase_names=()
phase_seconds=()

# run_phase <name> <command...>: runs the command and keeps its duration.
run_phase() {
  local name=$1 start rc=0
  shift
  start=$(date +%s)
  "$@" || rc=$?
  phase_names+=("$name")
  phase_seconds+=($(( $(date +%s) - start )))
  return $rc
}

print_phase_times() {
  local i total=0
  echo
  echo "test: phase times on $jobs core(s)"
  for i in "${!phase_names[@]}"; do
    printf '  %-22s %3d:%02d\n' "${phase_names[$i]}" $(( phase_seconds[i] / 60 )) $(( phase_seconds[i] % 60 ))
    total=$(( total + phase_seconds[i] ))
  done
  printf '  %-22s %3d:%02d\n' total $(( total / 60 )) $(( total % 60 ))
}

# Each CTest run leaves a JUnit file; the skipped cases and their reasons
# are read from it, so that a skip nobody meant stays in sight.
junit_files=()
print_skipped_cases() {
  local existing=() file
  for file in "${junit_files[@]}"; do
    [ -f "$file" ] && existing+=("$file")
  done
  [ "${#existing[@]}" -eq 0 ] || python3 "$root/scripts/skipped-cases.py" "${existing[@]}"
}

print_summary() {
  print_phase_times
  print_skipped_cases
}
trap print_summary EXIT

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

run_phase "set-up" "$root/scripts/packages.sh" asan
run_phase "configure and build" "$root/scripts/build.sh" asan
status=0
# Most tests wait on their peers' timers rather than compute, so twice as many
# run at once as there are cores.
export AMBREL_TEST_UNSHARE=--net
# The output of passed and skipped cases is kept whole in the JUnit file, so
# that a skip's reason is never cut off.
tests_junit="$root/build-asan/Testing/ctest-results.xml"
fuzz_junit="$root/build-fuzz/Testing/ctest-results.xml"
rm -f "$tests_junit" "$fuzz_junit"
junit_files=("$tests_junit" "$fuzz_junit")
run_phase "tests" run_isolated ctest --test-dir build-asan --output-on-failure -j $(( 2 * jobs )) -LE slow \
  --output-junit "$tests_junit" --test-output-size-passed 1048576 || status=1
run_phase "fuzz build" "$root/scripts/build.sh" fuzz
run_phase "fuzz runs" run_isolated ctest --test-dir build-fuzz --output-on-failure -j "$jobs" \
  --output-junit "$fuzz_junit" --test-output-size-passed 1048576 || status=1
exit $status
