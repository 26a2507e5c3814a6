#!/usr/bin/env bash
# Tumbrel.exe from outside, under its own X server, on a private copy of the demo token:
# codes typed as a user types them, then the token checked with pkcs11-tool (opensc).
#   e2e_tumbrel.sh <suite folder> <temporary folder>
# E2E_SHOTS=<folder> also keeps screenshots of each window.
set -u
. "$(dirname "$0")/../../testsupport/e2e.sh" "$@"

# An installation of its own, so that its configuration.conf is this test's alone.
mkdir -p "$work/inst/bin"
cp "$suite/bin/Tumbrel.exe" "$work/inst/bin/"
cp -r "$suite/Commons" "$work/inst/Commons"
rm -rf "$work/inst/Commons/profile"
program="$work/inst/bin/Tumbrel.exe"
export HOME="$work/home" RESOURCEDIR="$work/inst/Commons" PYTHONPATH="$work/inst/Commons/engine"
mkdir -p "$HOME"
profile="$RESOURCEDIR/profile"
softhsm=/usr/lib/softhsm/libsofthsm2.so
pin=12345678 puk=87654321
demo() { # python statements with the demo material's modules imported
  /usr/bin/python3 -B -c "import sys; sys.path.insert(0, '$PYTHONPATH'); import demofiles, demotoken, softhsm; $1"
}

# A card of this test's own: the demo material made aside, then copied into the profile.
mkdir -p "$work/source" "$profile"
demo "demofiles.copy_demo_material('$work/source', '$profile')" || { echo "FAIL: demo token"; exit 1; }
export SOFTHSM2_CONF="$profile/democerts/token/softhsm2.conf"
login_works() { pkcs11-tool --module "$softhsm" --login --pin "$1" -O >"$work/objects.txt" 2>&1; }

type_codes() { # window, then the texts of the three rows
  local id=$1; shift
  focus "$id"
  xdotool type --delay 20 "$1"; xdotool key Tab
  xdotool type --delay 20 "$2"; xdotool key Tab
  xdotool type --delay 20 "$3"
}

# An argument that is no option: status 1, no window ---------------------------------
start foo
ended_within 60; check "foo ends with 1 (got $code)" [ "$code" = 1 ]
check "foo shows no window" no_window_of
# The arguments are a debugging line, off by default: only the usage reaches standard error.
check "foo prints no debugging line" eval '! grep -q "QList(" "$work/out.txt"'

# Change the PIN ---------------------------------------------------------------------
new=24681357
start -cpin
if id=$(window_named "Gestione carta"); then
  screenshot tumbrel-cpin
  type_codes "$id" "$pin" "$new" "$new"
  screenshot tumbrel-cpin-typed
  xdotool key Return
  if box=$(window_named "Operazione eseguita"); then
    screenshot tumbrel-cpin-done
    press "$box" Return
  else
    fail "success message shown"
  fi
  ended_within 60; check "-cpin ends with 0 (got $code)" [ "$code" = 0 ]
else
  fail "change-PIN dialog shown"
fi
check "the new PIN logs in and lists the token's objects" login_works "$new"
check "the objects include the signer's certificate" grep -q "Certificate Object" "$work/objects.txt"
check "the old PIN fails" test "$(login_works "$pin"; echo $?)" != 0

# A wrong current PIN: the message, the dialog stays --------------------------------
start -cpin
if id=$(window_named "Gestione carta"); then
  type_codes "$id" 99999999 11112222 11112222
  xdotool key Return
  if box=$(window_named "Errore"); then
    screenshot tumbrel-wrong-pin
    press "$box" Return
    check "the box closes" within 60 no_window_of --name '^Errore$'
    check "the dialog stays open after the error" kill -0 "$pid"
  else
    fail "error message shown"
  fi
  press "$id" Escape
  ended_within 60; check "Escape ends with 0 (got $code)" [ "$code" = 0 ]
else
  fail "dialog shown for the wrong PIN"
fi

# Unblock: three wrong PINs lock the card, the PUK sets a new one --------------------
for _ in 1 2 3; do demo "
import pin_management as p; p._state['profile'] = '$profile'; p.change_pin_ex('00000000', '1', '$softhsm')"; done
unblocked=13572468
start -spin
if id=$(window_named "Gestione carta"); then
  type_codes "$id" "$puk" "$unblocked" "$unblocked"
  xdotool key Return
  if box=$(window_named "Operazione eseguita"); then press "$box" Return; else fail "unblock succeeded"; fi
  ended_within 60; check "-spin ends with 0 (got $code)" [ "$code" = 0 ]
else
  fail "unlock dialog shown"
fi
check "the unblocked PIN logs in" login_works "$unblocked"

# Activate a card as delivered: initialised, no user PIN yet -------------------------
demo "
import PyKCS11
with demotoken.Token('$profile', '$softhsm') as t:
    t.session.closeSession(); t.session = None
    t.lib.initToken(t.slot, '$puk', softhsm.TOKEN_LABEL.ljust(32))"
check "the card has no user PIN before" test "$(login_works "$pin"; echo $?)" != 0
activated=11223344
start -acard
if id=$(window_named "Gestione carta"); then
  screenshot tumbrel-acard
  type_codes "$id" "$puk" "$activated" "$activated"
  xdotool key Return
  if box=$(window_named "Operazione eseguita"); then press "$box" Return; else fail "activation succeeded"; fi
  ended_within 60; check "-acard ends with 0 (got $code)" [ "$code" = 0 ]
else
  fail "activation dialog shown"
fi
check "the activated PIN logs in" login_works "$activated"

# The card information: the dialog's own view, and the view behind the button -------
rm -rf "$profile/democerts"
demo "demofiles.copy_demo_material('$work/source', '$profile')"
start -info
if id=$(window_named "Gestione carta"); then
  screenshot tumbrel-info
  press "$id" Return
  ended_within 60; check "-info ends with 0 on OK (got $code)" [ "$code" = 0 ]
else
  fail "information mode shown"
fi
printf '[pin_management]\npinman_enable_card_info = 1\n' >"$RESOURCEDIR/configuration.conf"
start -apin
if id=$(window_named "Gestione carta"); then
  screenshot tumbrel-apin
  xdotool mousemove --window "$id" 70 190 click 1 # the information button, bottom left
  if view=$(window_named "Informazioni carta"); then
    screenshot tumbrel-infodialog
    press "$view" Return
    # While the box is up, Qt keeps the dialog behind it from becoming active.
    check "the card information view closes" within 60 no_window --name '^Informazioni carta$'
  else
    fail "card information view shown"
  fi
  press "$id" Escape
  ended_within 60; check "-apin ends with 0 (got $code)" [ "$code" = 0 ]
else
  fail "all-tabs dialog shown"
fi
check "no PIN in the program's output" bash -c "! grep -qE '$pin|$new|$puk|$unblocked|$activated' '$work/out.txt'"

e2e_finish
