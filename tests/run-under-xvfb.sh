#!/usr/bin/env bash
# Runs one program under an X server of its own (Xvfb), as xvfb-run -a does,
# but safe to start any number of times at once.
#   run-under-xvfb.sh [-s "server arguments"] <program> [arguments...]
# The server arguments default to xvfb-run's ("-screen 0 1280x1024x24"); the
# server never listens on TCP and admits only holders of the cookie made
# here (XAUTHORITY), as under xvfb-run.
#
# Why not Xvfb -displayfd alone: a server that picks its own number that way
# takes no lock file, and tells a number in use only by its abstract socket,
# which is private to a network namespace; test programs run in namespaces of
# their own, so every server picked :0 and replaced the one socket file
# /tmp/.X11-unix/X0 of the others. So the number is claimed here with the
# X servers' own lock file, made in one step (a hard link fails when the file
# exists), which every X server and xvfb-run on the machine respects; the
# server is then started on that number, and -displayfd tells when it is
# ready. The server is stopped, and the lock given back, when the program
# ends or this script is stopped by a signal.
set -u

server_args="-screen 0 1280x1024x24"
if [ "${1-}" = -s ]; then
  server_args=${2-}
  shift 2 || exit 2
fi
if [ $# -eq 0 ]; then
  echo "usage: run-under-xvfb.sh [-s \"server arguments\"] <program> [arguments...]" >&2
  exit 2
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/ambrel-xvfb.XXXXXX") || exit 1
display=
lock=
server=
child=
# The first number to look at: past any on which a server failed to start.
first_display=99

stop_server() {
  [ -n "$server" ] || return 0
  kill -TERM "$server" 2>/dev/null
  # The socket file goes with the server; the number is free once it has.
  local deadline=$((SECONDS + 20))
  while kill -0 "$server" 2>/dev/null && [ $SECONDS -lt $deadline ]; do
    sleep 0.1
  done
  kill -KILL "$server" 2>/dev/null
  wait "$server" 2>/dev/null
  server=
}

release_display() {
  [ -n "$lock" ] && rm -f "$lock"
  lock=
  display=
}

clean_up() {
  [ -n "$child" ] && kill -TERM "$child" 2>/dev/null
  stop_server
  release_display
  rm -rf "$work"
}
trap clean_up EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM

# Claims the first free display number from 99 on (where xvfb-run starts),
# or past the last that failed, with a lock file in the X servers' format: the owner's process id in ten
# columns. A number whose socket file is left over is passed by as well, so
# that no live server's socket is replaced.
claim_display() {
  local n
  printf '%10d\n' $$ >"$work/lock" || return 1
  for ((n = first_display; n < first_display + 1000; n++)); do
    [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
    if ln "$work/lock" "/tmp/.X$n-lock" 2>/dev/null; then
      display=$n
      lock=/tmp/.X$n-lock
      return 0
    fi
  done
  return 1
}

# Starts the server on the claimed number and waits, with a deadline, until
# it writes the number to the ready pipe: then it accepts clients.
start_server() {
  local answer='' part deadline
  : >"$work/Xauthority"
  : >"$work/xvfb.log"
  XAUTHORITY=$work/Xauthority xauth add ":$display" . "$(mcookie)" 2>>"$work/xvfb.log" || return 1
  rm -f "$work/ready"
  mkfifo "$work/ready" || return 1
  # Opened for reading and writing, so that neither end waits for the other.
  exec 4<>"$work/ready"
  # shellcheck disable=SC2086 # the server arguments are words on purpose
  Xvfb ":$display" $server_args -nolisten tcp -auth "$work/Xauthority" -displayfd 3 \
    3>"$work/ready" 4<&- </dev/null >>"$work/xvfb.log" 2>&1 &
  server=$!
  deadline=$((SECONDS + 60))
  while [ $SECONDS -lt $deadline ]; do
    # A read that times out keeps what it has read so far in part.
    if read -r -t 1 -u 4 part; then
      exec 4<&-
      [ "$answer$part" = "$display" ] && return 0
      return 1
    fi
    answer+=$part
    kill -0 "$server" 2>/dev/null || break
  done
  exec 4<&-
  return 1
}

started=false
for try in 1 2 3 4 5 6 7 8 9 10; do
  claim_display || break
  if start_server; then
    started=true
    break
  fi
  echo "run-under-xvfb: Xvfb did not start on :$display (try $try)" >&2
  first_display=$((display + 1))
  stop_server
  release_display
done
if ! $started; then
  echo "run-under-xvfb: no X server could be started; its output:" >&2
  cat "$work/xvfb.log" >&2
  exit 1
fi

# The program runs as a child, so that a signal to this script (whose trap
# ends the wait) stops it too.
DISPLAY=:$display XAUTHORITY=$work/Xauthority "$@" &
child=$!
wait "$child"
status=$?
child=
exit "$status"
