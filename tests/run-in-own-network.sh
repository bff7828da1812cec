#!/bin/sh
# Runs one test process in a network namespace of its own, with only loopback
# up and multicast routed to it. The ONVIF library's notification server binds
# a fixed port and WS-Discovery a fixed multicast group, so tests that start
# them could not otherwise run side by side; each one sees only its own peers.
# Where no namespace can be made (neither root nor user namespaces), the tests
# take turns through a lock file instead.
#   run-in-own-network.sh <program> [arguments...]
# AMBREL_TEST_UNSHARE may name the unshare options to use ("none": the lock),
# so that a test run decides once instead of once per test.
mode=${AMBREL_TEST_UNSHARE-}
if [ -z "$mode" ]; then
  if unshare --net -- true 2>/dev/null; then
    mode=--net
  elif unshare --user --map-root-user --net -- true 2>/dev/null; then
    mode="--user --map-root-user --net"
  else
    mode=none
  fi
fi
if [ "$mode" = none ]; then
  exec flock "${TMPDIR:-/tmp}/ambrel-test-network.lock" "$@"
fi
# shellcheck disable=SC2086 # the options are words on purpose
exec unshare $mode -- sh -c 'ip link set lo up &&
  ip route add 224.0.0.0/4 dev lo &&
  exec "$@"' sh "$@"
