# What the end-to-end shell scripts share. A script sources it after `set -u`, with its
# own arguments (<suite folder> <temporary folder>):
#   . "$(dirname "$0")/../../testsupport/e2e.sh" "$@"
# The script then runs under an X server of its own (Xvfb picks the display, so parallel
# tests never share one) with $suite, a private $work folder removed at the end, and the
# helpers below. Waits are bounded by seconds on the clock, never by a count of polls,
# and each one waits for a state: a window shown, a file written, a call made, a process
# ended. With E2E_KEEP naming a folder, the $work of a failed script is copied there.

suite=$1
tmp=$2
if [ -z "${E2E_INSIDE_X:-}" ]; then
  export E2E_INSIDE_X=1
  exec "$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/scripts/xvfb-exec" "$0" "$@"
fi

work=$(mktemp -d "$tmp/$(basename "$0" .sh).XXXXXX")
# The start-up probe marks the window Qt has activated (focus below).
export QT_QPA_PLATFORM=xcb PYTHONDONTWRITEBYTECODE=1 SUITE_STARTUP_PROBE=1
failures=0
pid=
code=

e2e_cleanup() {
  # A program a failed step left running would outlive the test and hold its X server.
  local running
  running=$(jobs -p)
  [ -n "$running" ] && kill -KILL $running 2>/dev/null
  [ -n "${E2E_KEEP:-}" ] && [ "$failures" != 0 ] && cp -r "$work" "$E2E_KEEP/"
  rm -rf "$work"
}
trap e2e_cleanup EXIT

fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
check() { # description, then a command that must succeed
  local what=$1
  shift
  if "$@"; then echo "ok: $what"; else fail "$what"; fi
}

# within SECONDS COMMAND...: true as soon as the command succeeds, false once the time
# is up.
within() {
  local end=$((SECONDS + $1))
  shift
  until "$@"; do
    [ "$SECONDS" -ge "$end" ] && return 1
    sleep 0.1
  done
}

# start ARGUMENTS...: $program in the background, its output kept in $work/out.txt.
start() {
  "$program" "$@" >>"$work/out.txt" 2>&1 &
  pid=$!
}

# ended_within SECONDS: waits for the program to end, its exit code in $code; a program
# that has not ended is killed, and its code is "killed".
ended_within() {
  if within "$1" eval '! kill -0 "$pid" 2>/dev/null'; then
    wait "$pid"
    code=$?
  else
    kill -KILL "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    code=killed
  fi
  [ "$code" != killed ]
}

# The first visible window that `xdotool search` finds with these arguments, within
# E2E_WINDOW_WAIT seconds (60): its id on standard output.
find_window() {
  local id end=$((SECONDS + ${E2E_WINDOW_WAIT:-60}))
  while [ "$SECONDS" -lt "$end" ]; do
    id=$(xdotool search --onlyvisible "$@" 2>/dev/null | head -1)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  return 1
}
# xdotool takes a window that matches any one condition unless told all.
window_of() { find_window --all --pid "$pid" "$@"; } # [--name PATTERN]
window_named() { find_window --name "^$1\$"; }
# True while no window that `xdotool search` finds with these arguments is shown;
# no_window_of [--name PATTERN]: none of the program's.
no_window() { [ -z "$(xdotool search --onlyvisible "$@" 2>/dev/null)" ]; }
no_window_of() { no_window --all --pid "$pid" "$@"; }

# focus WINDOW: the input focus to the window. The X server gives it at once; Qt activates
# the window from its own event queue later, and keys before that go to the window that
# was active. The start-up probe's _SUITE_ACTIVE mark on the window tells when Qt has.
# A window behind a modal box is never activated: wait for the box to close first.
focus() {
  xdotool windowfocus --sync "$1" 2>/dev/null
  within 60 active "$1" || fail "window $1 became active"
}
active() { xprop -id "$1" -notype _SUITE_ACTIVE 2>/dev/null | grep -q '= 1$'; }
# press WINDOW KEY: the key to the window.
press() {
  focus "$1"
  xdotool key --clearmodifiers "$2"
}

# called_within SECONDS FUNCTION: the engine's call log ($ENGINE_CALL_LOG) has a call of
# that function.
called_within() { within "$1" grep -q "\"function\": \"$2\"" "$ENGINE_CALL_LOG"; }

# With E2E_SHOTS=<folder>, a screenshot of the whole screen there.
screenshot() {
  [ -n "${E2E_SHOTS:-}" ] && import -window root "$E2E_SHOTS/$1.png"
  true
}

# A program started with its window probe: probe_start VARIABLE ARGUMENTS... runs
# $program with VARIABLE=1, reading the probe's commands from $work/probe.in and
# answering on $work/probe.out; ask COMMAND prints the answer line (within 20 s).
probe_start() {
  local variable=$1
  shift
  rm -f "$work/probe.in" "$work/probe.out"
  mkfifo "$work/probe.in" "$work/probe.out"
  env "$variable=1" "$program" "$@" <"$work/probe.in" >"$work/probe.out" 2>>"$work/out.txt" &
  pid=$!
  exec 7>"$work/probe.in" 8<"$work/probe.out"
}
probe_stop() { exec 7>&- 8<&-; }
ask() {
  echo "$1" >&7
  local line
  read -r -t 20 line <&8 && echo "$line"
}
# probe_until SECONDS PATTERN: asks for the state until the answer holds PATTERN (a shell
# pattern); the last answer in $state.
probe_until() {
  local end=$((SECONDS + $1))
  while :; do
    state=$(ask state)
    # shellcheck disable=SC2053
    [[ $state == $2 ]] && return 0
    [ "$SECONDS" -ge "$end" ] && return 1
    sleep 0.1
  done
}

# The last line of a script: the count of failures, with the programs' output when any.
e2e_finish() {
  if [ "$failures" != 0 ] && [ -s "$work/out.txt" ]; then
    echo "--- the programs' output"
    tail -n 60 "$work/out.txt"
  fi
  echo "failures: $failures"
  [ "$failures" = 0 ]
  exit
}
