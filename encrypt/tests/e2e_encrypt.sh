#!/usr/bin/env bash
# encrypt.exe from outside, under its own X server: command-line exit codes, a run over
# files and a sign-and-encrypt run over a tree, driven by keys, judged by the files
# written (openssl opens them with the demo key and shows the cipher chosen), the exit
# code and the engine's call log; a quit during the run ends the process.
#   e2e_encrypt.sh <suite folder> <temporary folder>
# With E2E_SHOTS=<folder> it saves a screenshot of each page there.
set -u
suite=$1
tmp=$2
if [ -z "${E2E_INSIDE_X:-}" ]; then
  export E2E_INSIDE_X=1
  # An X server of its own; Xvfb picks the display, so parallel tests never share one.
  exec "$(cd "$(dirname "$0")/../.." && pwd)/scripts/xvfb-exec" "$0" "$@"
fi

work=$(mktemp -d "$tmp/e2e_encrypt.XXXXXX")
trap 'rm -rf "$work"' EXIT
program="$suite/bin/encrypt.exe"
export HOME="$work/home" RESOURCEDIR="$work/res" PYTHONPATH="$suite/Commons/engine"
export ENGINE_CALL_LOG="$work/calls.jsonl" ENGINE_SCENARIO="$work/scenario.json"
export ENCRYPT_CONFIGURATION="$work/configuration.json"
export QT_QPA_PLATFORM=xcb
profile="$RESOURCEDIR/profile"
mkdir -p "$HOME" "$profile"
failures=0
pid=

fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
check() { # description, then a command that must succeed
  local what=$1; shift
  if "$@"; then echo "ok: $what"; else fail "$what"; fi
}

# Waits up to $1 seconds for the program to end; its exit code in $code.
ended_within() {
  for _ in $(seq $(($1 * 10))); do
    if ! kill -0 "$pid" 2>/dev/null; then wait "$pid"; code=$?; return 0; fi
    sleep 0.1
  done
  kill -KILL "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; code=killed
  return 1
}
find_window() {
  local id
  for _ in $(seq 300); do
    id=$(xdotool search --onlyvisible --pid "$pid" --name '^Cifra$' 2>/dev/null | head -1)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  return 1
}
# Waits up to $1 seconds until the call log has a call of function $2.
called_within() {
  for _ in $(seq $(($1 * 10))); do
    grep -q "\"function\": \"$2\"" "$ENGINE_CALL_LOG" 2>/dev/null && return 0
    sleep 0.1
  done
  return 1
}
press() { xdotool windowactivate --sync "$1" 2>/dev/null; xdotool windowfocus --sync "$1" 2>/dev/null; sleep 0.3; xdotool key "$2"; }
screenshot() { [ -n "${E2E_SHOTS:-}" ] && { sleep 0.5; import -window root "$E2E_SHOTS/$1.png"; }; true; }

# The demo material, and its key for openssl.
/usr/bin/python3 -B -c "import democerts; democerts.ensure('$profile')"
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
PYTHONPATH="$work/noengine" "$program" "$work/files/b.txt" >/dev/null 2>&1 &
pid=$!
if id=$(find_window); then
  sleep 1
  screenshot 6-no-engine
  press "$id" Escape
  ended_within 20; check "without the engine module the result page ends with 0 (got $code)" [ "$code" = 0 ]
else
  fail "wizard shown without the engine"; kill "$pid" 2>/dev/null
fi
echo '{"load_application": {"result": [55, {}]}}' >"$ENGINE_SCENARIO"
"$program" "$work/files/b.txt" >/dev/null 2>&1 &
pid=$!
box=
for _ in $(seq 200); do
  box=$(xdotool search --onlyvisible --pid "$pid" --name '^Errore$' 2>/dev/null | head -1)
  [ -n "$box" ] && break
  sleep 0.1
done
if [ -n "$box" ]; then
  # Without a window manager the box need not get the focus: the key goes to it.
  for _ in $(seq 10); do
    xdotool search --onlyvisible --pid "$pid" --name '^Errore$' >/dev/null 2>&1 || break
    sleep 0.5
    xdotool key --window "$box" Return
  done
  ended_within 20; check "corrupt resources: the program ends after the message (got $code)" [ "$code" = 0 ]
else
  fail "the corrupt-resources message shown"; kill "$pid" 2>/dev/null
fi

# Files: recipient page, options page, run, result -------------------------------
mkdir -p "$profile"
printf '[encrypt]\nalgorithm=1\ndefault_folder=%s\n' "$work/out" >"$profile/default.conf"
# Slow encryption, so the busy page is seen.
echo '{"encrypt": {"delay": 1.5}}' >"$ENGINE_SCENARIO"
"$program" "$work/files/a.bin" "$work/files/b.txt" >/dev/null 2>&1 &
pid=$!
if id=$(find_window); then
  check "contacts listed" called_within 60 get_cached_contacts
  sleep 1.5
  screenshot 1-recipients
  press "$id" alt+s
  sleep 0.8
  screenshot 2-options
  press "$id" alt+s
  sleep 0.8
  screenshot 3-progress
  for _ in $(seq 200); do [ -f "$work/out/b.txt.p7e" ] && break; sleep 0.1; done
  sleep 1
  screenshot 4-result
  check "a.bin opened by openssl, AES-256-CBC" opens "$work/out/a.bin.p7e" "$work/files/a.bin" aes-256-cbc
  check "b.txt opened by openssl, AES-256-CBC" opens "$work/out/b.txt.p7e" "$work/files/b.txt" aes-256-cbc
  check "contacts cached once" [ "$(grep -c '"function": "cache_contacts_list"' "$ENGINE_CALL_LOG")" = 1 ]
  check "originals kept" [ -f "$work/files/a.bin" ]
  press "$id" Escape
  ended_within 20; check "ends with 0 after the result page (got $code)" [ "$code" = 0 ]
else
  fail "wizard shown"; kill "$pid" 2>/dev/null
fi

# Sign and encrypt over a tree ----------------------------------------------------
mkdir -p "$work/src/d1/d2"
printf 'uno\n' >"$work/src/d1/d2/f.txt.p7m"
printf 'due\n' >"$work/src/g.txt.p7m"
printf '[encrypt]\nalgorithm=0\n' >"$profile/default.conf"
echo '{}' >"$ENGINE_SCENARIO"
rm -f "$ENGINE_CALL_LOG"
"$program" --signandencrypt --rootdir "$work/src" "$work/dst" >/dev/null 2>&1 &
pid=$!
if id=$(find_window); then
  check "contacts listed" called_within 60 get_cached_contacts
  sleep 1.5
  press "$id" alt+s
  sleep 0.8
  press "$id" alt+s
  for _ in $(seq 200); do [ -f "$work/dst/d1/d2/f.txt.p7m.p7e" ] && [ -f "$work/dst/g.txt.p7m.p7e" ] && break; sleep 0.1; done
  sleep 0.5
  screenshot 5-result-tree
  check "the tree is mirrored" [ -f "$work/dst/d1/d2/f.txt.p7m.p7e" ]
  check "f opened by openssl, DES-EDE3-CBC" opens "$work/dst/d1/d2/f.txt.p7m.p7e" "$work/src/d1/d2/f.txt.p7m" des-ede3-cbc
  check "g opened by openssl, DES-EDE3-CBC" opens "$work/dst/g.txt.p7m.p7e" "$work/src/g.txt.p7m" des-ede3-cbc
  check "originals never deleted" [ -f "$work/src/g.txt.p7m" ]
  press "$id" Escape
  ended_within 20; check "ends with 0 (got $code)" [ "$code" = 0 ]
else
  fail "wizard shown for the tree"; kill "$pid" 2>/dev/null
fi

# Quitting while a file is encrypted ends the process once the call returns --------
echo '{"encrypt": {"delay": 2}}' >"$ENGINE_SCENARIO"
rm -rf "$work/out" "$ENGINE_CALL_LOG"
printf '[encrypt]\nalgorithm=1\ndefault_folder=%s\n' "$work/out" >"$profile/default.conf"
"$program" "$work/files/b.txt" >/dev/null 2>&1 &
pid=$!
if id=$(find_window); then
  called_within 60 get_cached_contacts
  sleep 1.5
  press "$id" alt+s
  sleep 0.8
  press "$id" alt+s
  called_within 10 encrypt
  kill -TERM "$pid"
  ended_within 20; check "a quit during the run ends the process (got $code)" [ "$code" = 0 ]
  check "the call under way finished its file" opens "$work/out/b.txt.p7e" "$work/files/b.txt" aes-256-cbc
  check "no temporary file left" [ "$(ls -A "$work/out")" = b.txt.p7e ]
else
  fail "wizard shown for the quit"; kill "$pid" 2>/dev/null
fi

# ... and so does a quit while the contacts are loading, under the loading notice.
echo '{"get_encryption_certificates": {"delay": 3}}' >"$ENGINE_SCENARIO"
rm -f "$ENGINE_CALL_LOG"
"$program" "$work/files/b.txt" >/dev/null 2>&1 &
pid=$!
if find_window >/dev/null; then
  called_within 30 get_encryption_certificates
  sleep 0.5
  screenshot 0-loading
  kill -TERM "$pid"
  ended_within 20; check "a quit while loading ends the process (got $code)" [ "$code" = 0 ]
else
  fail "wizard shown for the quit while loading"; kill "$pid" 2>/dev/null
fi

echo "failures: $failures"
[ "$failures" = 0 ]
