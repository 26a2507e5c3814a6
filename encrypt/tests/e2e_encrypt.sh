#!/usr/bin/env bash
# encrypt.exe from outside, under its own X server: command-line exit codes, a run over
# files and a sign-and-encrypt run over a tree, driven by keys, judged by the files
# written (openssl opens them with the demo key and shows the cipher chosen), the exit
# code and the engine's call log; a stop or a quit during the run ends the call under
# way at once and leaves nothing of it.
#   e2e_encrypt.sh <suite folder> <temporary folder>
# With E2E_SHOTS=<folder> it saves a screenshot of each page there.
set -u
. "$(dirname "$0")/../../testsupport/e2e.sh" "$@"

program="$suite/bin/encrypt.exe"
export HOME="$work/home" RESOURCEDIR="$work/res" PYTHONPATH="$suite/Commons/engine"
export ENGINE_CALL_LOG="$work/calls.jsonl" ENGINE_SCENARIO="$work/scenario.json"
export ENCRYPT_CONFIGURATION="$work/configuration.json"
profile="$RESOURCEDIR/profile"
mkdir -p "$HOME" "$profile"

# The wizard under its probe, shown: its window id in $id.
wizard() {
  probe_start ENCRYPT_WINDOW_PROBE "$@"
  id=$(window_of --name '^Cifra$')
}
# next PAGE: once page PAGE can go on, Alt+S as the user presses it.
next() {
  if probe_until 60 "*\"buttons\":\[*Successivo*\"page\":$1,*"; then
    press "$id" alt+s
  else
    fail "page $1 ready to go on (last state: $state)"
  fi
}
# The end of a run of the wizard: Escape on the result page.
leave_result_page() {
  probe_until 60 '*"page":3,*' || fail "result page reached (last state: $state)"
  press "$id" Escape
}

# The demo material, and its key for openssl.
/usr/bin/python3 -B -c "import demofiles; demofiles.ensure('$profile')"
demo="$profile/democerts"
openssl pkcs12 -in "$demo/encryption.p12" -nocerts -nodes -passin pass:cifra-demo -out "$work/key.pem" 2>/dev/null
opens() { # envelope, original, cipher
  openssl cms -decrypt -binary -inform DER -in "$1" -inkey "$work/key.pem" -recip "$demo/encryption.pem" \
    -out "$work/opened" 2>/dev/null && cmp -s "$work/opened" "$2" \
    && openssl cms -cmsout -print -inform DER -in "$1" | grep -q "algorithm: $3 "
}
# The chosen list starts from the cached contacts: the demo encryption identity.
b64=$(openssl x509 -in "$demo/encryption.pem" -outform DER | base64 -w0)
printf '["%s"]' "$b64" >"$profile/encrypt_contacts.json"
echo '{"encrypt_cache_contacts_list": "1", "sign_end_report": "1"}' >"$ENCRYPT_CONFIGURATION"
echo '{}' >"$ENGINE_SCENARIO"

# Command lines that end at once ------------------------------------------------
mkdir -p "$work/empty" "$work/files"
head -c 300000 /dev/urandom >"$work/files/a.bin"
printf 'contratto riservato\n' >"$work/files/b.txt"
while IFS='|' read -r what args; do
  # shellcheck disable=SC2086
  "$program" $args >/dev/null 2>&1 &
  pid=$!
  ended_within 20; check "$what ends with 1 (got $code)" [ "$code" = 1 ]
done <<EOF
no argument|
--signandencrypt alone|--signandencrypt
--rootdir without DST|--rootdir $work/files
a missing first file|$work/missing.txt $work/files/a.bin
an empty tree|--rootdir $work/empty $work/out
EOF

# The configuration's failures: no engine module goes to the result page, which ends
# with Escape; corrupt resources show "Errore" and end after its Ok.
mkdir -p "$work/noengine"
PYTHONPATH="$work/noengine" wizard "$work/files/b.txt"
if [ -n "$id" ]; then
  leave_result_page
  screenshot 6-no-engine
  ended_within 60; check "without the engine module the result page ends with 0 (got $code)" [ "$code" = 0 ]
else
  fail "wizard shown without the engine"
fi
probe_stop
echo '{"load_application": {"result": [55, {}]}}' >"$ENGINE_SCENARIO"
start "$work/files/b.txt"
if box=$(window_of --name '^Errore$'); then
  press "$box" Return
  ended_within 60; check "corrupt resources: the program ends after the message (got $code)" [ "$code" = 0 ]
else
  fail "the corrupt-resources message shown"
fi

# Files: recipient page, options page, run, result -------------------------------
printf '[encrypt]\nalgorithm=1\ndefault_folder=%s\n' "$work/out" >"$profile/default.conf"
# Slow encryption, so the busy page is seen.
echo '{"encrypt": {"delay": 1.5}}' >"$ENGINE_SCENARIO"
wizard "$work/files/a.bin" "$work/files/b.txt"
if [ -n "$id" ]; then
  check "contacts listed" called_within 60 get_cached_contacts
  next 0
  screenshot 1-recipients
  next 1
  screenshot 2-options
  check "the busy page shows during the run" probe_until 60 '*"page":2,*'
  screenshot 3-progress
  leave_result_page
  screenshot 4-result
  ended_within 60; check "ends with 0 after the result page (got $code)" [ "$code" = 0 ]
  check "a.bin opened by openssl, AES-256-CBC" opens "$work/out/a.bin.p7e" "$work/files/a.bin" aes-256-cbc
  check "b.txt opened by openssl, AES-256-CBC" opens "$work/out/b.txt.p7e" "$work/files/b.txt" aes-256-cbc
  check "contacts cached once" [ "$(grep -c '"function": "cache_contacts_list"' "$ENGINE_CALL_LOG")" = 1 ]
  check "originals kept" [ -f "$work/files/a.bin" ]
else
  fail "wizard shown"
fi
probe_stop

# Sign and encrypt over a tree ----------------------------------------------------
mkdir -p "$work/src/d1/d2"
printf 'uno\n' >"$work/src/d1/d2/f.txt.p7m"
printf 'due\n' >"$work/src/g.txt.p7m"
printf '[encrypt]\nalgorithm=0\n' >"$profile/default.conf"
echo '{}' >"$ENGINE_SCENARIO"
rm -f "$ENGINE_CALL_LOG"
wizard --signandencrypt --rootdir "$work/src" "$work/dst"
if [ -n "$id" ]; then
  next 0
  next 1
  leave_result_page
  screenshot 5-result-tree
  ended_within 60; check "ends with 0 (got $code)" [ "$code" = 0 ]
  check "the tree is mirrored" [ -f "$work/dst/d1/d2/f.txt.p7m.p7e" ]
  check "f opened by openssl, DES-EDE3-CBC" opens "$work/dst/d1/d2/f.txt.p7m.p7e" "$work/src/d1/d2/f.txt.p7m" des-ede3-cbc
  check "g opened by openssl, DES-EDE3-CBC" opens "$work/dst/g.txt.p7m.p7e" "$work/src/g.txt.p7m" des-ede3-cbc
  check "originals never deleted" [ -f "$work/src/g.txt.p7m" ]
else
  fail "wizard shown for the tree"
fi
probe_stop

# Stopping and quitting during a run ---------------------------------------------
# The engine holds its call half way through the output until $work/release exists,
# calling back meanwhile: the run's stop is answered through that callback. A partial
# an earlier killed run left under the first output name goes when the run starts.
printf '[encrypt]\nalgorithm=1\ndefault_folder=%s\n' "$work/out" >"$profile/default.conf"
printf '{"encrypt": {"hold": "%s"}}' "$work/release" >"$ENGINE_SCENARIO"
stale="$work/out/.b.txt.p7e.0badcafe.part"
fresh_out() { rm -rf "$work/out" "$ENGINE_CALL_LOG" "$work/release"; mkdir -p "$work/out"; : >"$stale"; }
# The call is under way with its own partial, the stale one gone.
held() { [ ! -e "$stale" ] && [ "$(ls -A "$work/out" | grep -c '\.part$')" = 1 ]; }
# The last probe state shows this text; the output holds no word of the bound.
shows() { [[ $state == *"$1"* ]]; }
not_bounded() { ! grep -q "ending without waiting" "$work/out.txt"; }
encrypting() {
  next 0
  next 1
  check "the call is held half way through its output, the stale partial gone" within 60 held
}

# Annulla, then Sì: the call stops at once, the result page says so, nothing is left.
fresh_out
wizard "$work/files/b.txt" "$work/files/a.bin"
if [ -n "$id" ]; then
  encrypting
  press "$id" Escape
  if box=$(window_of --name '^Attenzione$'); then
    press "$box" Return
  else
    fail "the stop question shown"
  fi
  check "the result page says the run was stopped" probe_until 60 '*"page":3,*Operazione interrotta*'
  check "b.txt listed as not encrypted" shows "Il file $work/files/b.txt non è stato cifrato: l'operazione è stata interrotta"
  check "a.bin listed as not encrypted" shows "Il file $work/files/a.bin non è stato cifrato: l'operazione è stata interrotta"
  screenshot 7-stopped
  press "$id" Escape
  ended_within 60; check "the stopped run's result page ends with 0 (got $code)" [ "$code" = 0 ]
  check "nothing of the stopped call left" [ -z "$(ls -A "$work/out")" ]
  check "the next file never started" [ "$(grep -c '"function": "encrypt"' "$ENGINE_CALL_LOG")" = 1 ]
else
  fail "wizard shown for the stop"
fi
probe_stop

# A quit during the run stops the call the same way: nothing left, and a code that
# says the run was cut short; the bound for calls that never call back is not reached.
fresh_out
: >"$work/out.txt"
wizard "$work/files/b.txt"
if [ -n "$id" ]; then
  encrypting
  kill -TERM "$pid"
  ended_within 60; check "a quit during the run ends the process with 1 (got $code)" [ "$code" = 1 ]
  check "nothing of the stopped call left" [ -z "$(ls -A "$work/out")" ]
  check "ended through the stop, not the bound" not_bounded
else
  fail "wizard shown for the quit"
fi
probe_stop

# ... and so does a quit while the contacts are loading, under the loading notice, in a
# call that never calls back and writes nothing: the bound ends it and says so.
echo '{"get_encryption_certificates": {"delay": 600}}' >"$ENGINE_SCENARIO"
rm -f "$ENGINE_CALL_LOG"
start "$work/files/b.txt"
if window_of --name '^Cifra$' >/dev/null; then
  check "the contacts are being loaded" called_within 60 get_encryption_certificates
  screenshot 0-loading
  kill -TERM "$pid"
  ended_within 60; check "a quit while loading ends the process (got $code)" [ "$code" = 0 ]
  check "the bound said what it left" grep -q "ending without waiting for an engine call" "$work/out.txt"
else
  fail "wizard shown for the quit while loading"
fi

e2e_finish
