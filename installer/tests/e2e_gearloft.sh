#!/usr/bin/env bash
# Gearloft.exe from outside, under its own X server: the password dialog refused and
# answered, the privilege runner found, the chain's steps in the stand-in's step log
# with the locale read at each call, and "Chiudi".
#   e2e_gearloft.sh <suite folder> <temporary folder>
# E2E_SHOTS=<folder> also keeps screenshots of each window.
set -u
suite=$1
tmp=$2
if [ -z "${E2E_INSIDE_X:-}" ]; then
  export E2E_INSIDE_X=1
  # An X server of its own; Xvfb picks the display, so parallel tests never share one.
  exec "$(cd "$(dirname "$0")/../.." && pwd)/scripts/xvfb-exec" "$0" "$@"
fi

work=$(mktemp -d "$tmp/e2e_gearloft.XXXXXX")
trap 'rm -rf "$work"' EXIT
# An installation of its own: its runner, configuration and language are this test's.
mkdir -p "$work/inst/bin"
cp "$suite/bin/Gearloft.exe" "$work/inst/bin/"
cp -r "$suite/Commons" "$work/inst/Commons"
rm -rf "$work/inst/Commons/profile"
commons="$work/inst/Commons"
program="$work/inst/bin/Gearloft.exe"
export HOME="$work/home" RESOURCEDIR="$commons" PYTHONPATH="$commons/engine"
export QT_QPA_PLATFORM=xcb PYTHONDONTWRITEBYTECODE=1
export UTILITY_STEP_LOG="$work/steps.jsonl" ENGINE_CALL_LOG="$work/calls.jsonl"
export ENGINE_SCENARIO="$work/scenario.json"
mkdir -p "$HOME"
echo '{}' >"$ENGINE_SCENARIO"
password=Amministratore-demo
failures=0
pid=

fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
check() { # description, then a command that must succeed
  local what=$1; shift
  if "$@"; then echo "ok: $what"; else fail "$what"; fi
}
start() { "$program" "$@" >>"$work/out.txt" 2>&1 & pid=$!; }
find_window() {
  local id
  for _ in $(seq 600); do
    id=$(xdotool search --onlyvisible "$@" 2>/dev/null | head -1)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  return 1
}
window_named() { find_window --name "^$1\$"; }
press() { xdotool windowfocus --sync "$1" 2>/dev/null; sleep 0.2; xdotool key "$2"; }
ended_within() {
  for _ in $(seq $(($1 * 10))); do
    if ! kill -0 "$pid" 2>/dev/null; then wait "$pid"; code=$?; return 0; fi
    sleep 0.1
  done
  kill -KILL "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; code=killed
  return 1
}
screenshot() { [ -n "${E2E_SHOTS:-}" ] && import -window root "$E2E_SHOTS/$1.png"; true; }
steps() { /usr/bin/python3 -c "import json,sys; print(' '.join(json.loads(l)['step'] for l in open('$UTILITY_STEP_LOG')))" 2>/dev/null; }
step_locale() { # step name: the last argument it got
  /usr/bin/python3 -c "
import json
for l in open('$UTILITY_STEP_LOG'):
    e = json.loads(l)
    if e['step'] == '$1': print(e['args'][-1])"
}
# "Chiudi" is the one enabled button once the chain has ended: Tab reaches it.
close_with_chiudi() { xdotool windowfocus --sync "$1" 2>/dev/null; sleep 0.2; xdotool key Tab space; }

# No runner, the dialog cancelled: "Impossibile procedere", status 1, no main window --
start
if id=$(window_named "Password amministratore"); then
  screenshot gearloft-password
  press "$id" Escape
  if box=$(window_named "Errore"); then
    screenshot gearloft-refused
    press "$box" Return
  else
    fail "refusal message shown"
  fi
  ended_within 10; check "a cancelled dialog ends with 1 (got $code)" [ "$code" = 1 ]
  check "the main window never showed" [ -z "$(xdotool search --name '^Installazione Utilities$' 2>/dev/null)" ]
else
  fail "password dialog shown"; kill "$pid" 2>/dev/null
fi
check "nothing was asked of the engine" [ ! -s "$ENGINE_CALL_LOG" ]

# The demo password typed: the chain runs; the password is nowhere ------------------
start
if id=$(window_named "Password amministratore"); then
  xdotool windowfocus --sync "$id" 2>/dev/null; sleep 0.2
  xdotool type --delay 20 "$password"; xdotool key Return
  if win=$(window_named "Installazione Utilities"); then
    for _ in $(seq 100); do [ "$(steps)" = "linux_install_drivers linux_install_service linux_ccid_switch" ] && break; sleep 0.1; done
    sleep 0.5
    screenshot gearloft-ready
    close_with_chiudi "$win"
  else
    fail "main window shown after the password"
  fi
  ended_within 10; check "Chiudi ends with 0 (got $code)" [ "$code" = 0 ]
else
  fail "password dialog shown"; kill "$pid" 2>/dev/null
fi
check "the chain ran: drivers, service, switch" [ "$(steps)" = "linux_install_drivers linux_install_service linux_ccid_switch" ]
check "the password is in no file and no output" bash -c "! grep -rqF '$password' '$work' --exclude-dir=engine --exclude=blob.bin"

# The runner present: no dialog; the locale of each step read when it is posted --------
mkdir -p "$commons/linux/hutils/bin"
printf '#!/bin/sh\nexit 0\n' >"$commons/linux/hutils/bin/pysudo.exe"
chmod +x "$commons/linux/hutils/bin/pysudo.exe"
printf '[utility]\nutility_cardmanager_path = $RESOURCEDIR/manager\nutility_configure_firefox = 1\nproduct_name = Kestrane Demo\n' \
  >"$commons/configuration.conf"
export UTILITY_NSS_DB="$work/nss"
mkdir -p "$UTILITY_NSS_DB"
echo '{"linux_install_drivers": {"delay": 1.5}}' >"$ENGINE_SCENARIO"
: >"$UTILITY_STEP_LOG"
: >"$ENGINE_CALL_LOG"
start
if win=$(window_named "Installazione Utilities"); then
  sleep 0.3
  screenshot gearloft-drivers
  printf '[lang]\nlang=en_GB\n' >"$commons/lang.ini"
  if question=$(window_named "Gearloft"); then
    screenshot gearloft-question
    press "$question" Return # Yes is the first button
    if box=$(window_named "Gearloft"); then
      sleep 0.3
      screenshot gearloft-configured
      press "$box" Return
    else
      fail "configuration message shown"
    fi
  else
    fail "browser question shown"
  fi
  sleep 0.5
  screenshot gearloft-complete
  close_with_chiudi "$win"
  ended_within 10; check "the runner's chain ends with 0 on Chiudi (got $code)" [ "$code" = 0 ]
else
  fail "main window shown with the runner"; kill "$pid" 2>/dev/null
fi
check "with the runner every step ran in order" [ "$(steps)" = \
  "linux_install_drivers linux_install_service linux_ccid_switch linux_install_cardmanager linux_is_mozilla_firefox_installed linux_configure_mozilla_firefox" ]
check "the driver step kept the language of its start" [ "$(step_locale linux_install_drivers)" = it_IT ]
check "the later steps got the new language" [ "$(step_locale linux_install_service)" = en_GB ]
check "the runner's path reached load_application" bash -c "grep -q 'pysudo.exe' '$ENGINE_CALL_LOG'"
check "the browser's database lists the demo module" bash -c \
  "SOFTHSM2_CONF='$UTILITY_NSS_DB/softhsm2.conf' modutil -list -dbdir 'sql:$UTILITY_NSS_DB' | grep -q 'Token software dimostrativo'"

# Closed during a step: the window goes at once, the process ends when the step returns
# (a step shorter than the quit's bound; one that never returns is cut there) ----------
rm -f "$commons/configuration.conf"
printf '[lang]\nlang=it_IT\n' >"$commons/lang.ini"
echo '{"linux_install_drivers": {"delay": 2}}' >"$ENGINE_SCENARIO"
: >"$UTILITY_STEP_LOG"
start
if win=$(window_named "Installazione Utilities"); then
  sleep 0.5
  kill -TERM "$pid"
  sleep 1
  check "the window is gone at once" [ -z "$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null)" ]
  check "the process waits for the running step" kill -0 "$pid"
  ended_within 10; check "then ends with 0 (got $code)" [ "$code" = 0 ]
  check "the step ran to its end and no later step started" [ "$(steps)" = linux_install_drivers ]
else
  fail "main window shown for the close"; kill "$pid" 2>/dev/null
fi

echo "$failures failure(s)"
[ "$failures" = 0 ]
