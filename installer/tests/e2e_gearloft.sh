#!/usr/bin/env bash
# Gearloft.exe from outside, under its own X server: the password dialog refused and
# answered, the privilege runner found, the chain's steps in the stand-in's step log
# with the locale read at each call, and "Chiudi".
#   e2e_gearloft.sh <suite folder> <temporary folder>
# E2E_SHOTS=<folder> also keeps screenshots of each window.
set -u
. "$(dirname "$0")/../../testsupport/e2e.sh" "$@"

# An installation of its own: its runner, configuration and language are this test's.
mkdir -p "$work/inst/bin"
cp "$suite/bin/Gearloft.exe" "$work/inst/bin/"
cp -r "$suite/Commons" "$work/inst/Commons"
rm -rf "$work/inst/Commons/profile"
commons="$work/inst/Commons"
program="$work/inst/bin/Gearloft.exe"
export HOME="$work/home" RESOURCEDIR="$commons" PYTHONPATH="$commons/engine"
export UTILITY_STEP_LOG="$work/steps.jsonl" ENGINE_CALL_LOG="$work/calls.jsonl"
export ENGINE_SCENARIO="$work/scenario.json"
mkdir -p "$HOME"
echo '{}' >"$ENGINE_SCENARIO"
password=Amministratore-demo

steps() { /usr/bin/python3 -c "import json,sys; print(' '.join(json.loads(l)['step'] for l in open('$UTILITY_STEP_LOG')))" 2>/dev/null; }
step_locale() { # step name: the last argument it got
  /usr/bin/python3 -c "
import json
for l in open('$UTILITY_STEP_LOG'):
    e = json.loads(l)
    if e['step'] == '$1': print(e['args'][-1])"
}
# "Chiudi" is the one enabled button once the chain has ended: Tab reaches it.
close_with_chiudi() { focus "$1"; xdotool key Tab space; }
steps_are() { [ "$(steps)" = "$*" ]; }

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
  ended_within 60; check "a cancelled dialog ends with 1 (got $code)" [ "$code" = 1 ]
  check "the main window never showed" [ -z "$(xdotool search --name '^Installazione Utilities$' 2>/dev/null)" ]
else
  fail "password dialog shown"
fi
check "nothing was asked of the engine" [ ! -s "$ENGINE_CALL_LOG" ]

# The demo password typed: the chain runs; the password is nowhere ------------------
start
if id=$(window_named "Password amministratore"); then
  focus "$id"
  xdotool type --delay 20 "$password"; xdotool key Return
  if win=$(window_named "Installazione Utilities"); then
    within 60 steps_are linux_install_drivers linux_install_service linux_ccid_switch
    screenshot gearloft-ready
    close_with_chiudi "$win"
  else
    fail "main window shown after the password"
  fi
  ended_within 60; check "Chiudi ends with 0 (got $code)" [ "$code" = 0 ]
else
  fail "password dialog shown"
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
  screenshot gearloft-drivers
  # The driver step takes the language once it has started.
  check "the driver step is under way" called_within 60 linux_install_drivers
  printf '[lang]\nlang=en_GB\n' >"$commons/lang.ini"
  if question=$(window_named "Gearloft"); then
    screenshot gearloft-question
    press "$question" Return # Yes is the first button
    if box=$(window_named "Gearloft"); then
      screenshot gearloft-configured
      press "$box" Return
    else
      fail "configuration message shown"
    fi
  else
    fail "browser question shown"
  fi
  screenshot gearloft-complete
  close_with_chiudi "$win"
  ended_within 60; check "the runner's chain ends with 0 on Chiudi (got $code)" [ "$code" = 0 ]
else
  fail "main window shown with the runner"
fi
check "with the runner every step ran in order" [ "$(steps)" = \
  "linux_install_drivers linux_install_service linux_ccid_switch linux_install_cardmanager linux_is_mozilla_firefox_installed linux_configure_mozilla_firefox" ]
check "the driver step kept the language of its start" [ "$(step_locale linux_install_drivers)" = it_IT ]
check "the later steps got the new language" [ "$(step_locale linux_install_service)" = en_GB ]
check "the runner's path reached load_application" bash -c "grep -q 'pysudo.exe' '$ENGINE_CALL_LOG'"
check "the browser's database lists the demo module" bash -c \
  "SOFTHSM2_CONF='$UTILITY_NSS_DB/softhsm2.conf' modutil -list -dbdir 'sql:$UTILITY_NSS_DB' | grep -q 'Token software dimostrativo'"

# Closed during a step: the window goes at once, the process ends when the step returns --
rm -f "$commons/configuration.conf"
printf '[lang]\nlang=it_IT\n' >"$commons/lang.ini"
echo '{"linux_install_drivers": {"delay": 15}}' >"$ENGINE_SCENARIO"
: >"$UTILITY_STEP_LOG"
: >"$ENGINE_CALL_LOG"
start
if win=$(window_named "Installazione Utilities"); then
  check "the driver step is under way" called_within 60 linux_install_drivers
  kill -TERM "$pid"
  check "the window goes before the step ends" within 60 no_window_of
  check "the process waits for the running step" kill -0 "$pid"
  ended_within 60; check "then ends with 0 (got $code)" [ "$code" = 0 ]
  check "the step ran to its end and no later step started" [ "$(steps)" = linux_install_drivers ]
else
  fail "main window shown for the close"
fi

e2e_finish
