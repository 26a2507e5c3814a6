#!/usr/bin/env bash
# options.exe from outside, under its own X server: each start mode and each load
# status, judged by window titles and sizes, exit codes, files in the profile and the
# engine's call log.
#   e2e_options.sh <suite folder> <temporary folder>
set -u
. "$(dirname "$0")/../../testsupport/e2e.sh" "$@"

program="$suite/bin/options.exe"
export HOME="$work/home" RESOURCEDIR="$work/res" PYTHONPATH="$suite/Commons/engine"
export ENGINE_CALL_LOG="$work/calls.jsonl" ENGINE_SCENARIO="$work/scenario.json"
mkdir -p "$HOME" "$RESOURCEDIR"
geometry() { xdotool getwindowgeometry --shell "$1" | tr '\n' ' '; }
size_is() { geometry "$1" | grep -q "WIDTH=$2 HEIGHT=$3 "; }
title_is() { [ "$(xdotool getwindowname "$1")" = "$2" ]; }
printf '<html><body><h3>Informazioni</h3><p>Versione $version=%s$</p><a href="EXIT">Chiudi</a></body></html>' \
  "$work/version.txt" >"$work/about.html"
echo "Versione 3.2 build 1" >"$work/version.txt"
echo '{}' >"$ENGINE_SCENARIO"

# Document window, sized ----------------------------------------------------------
start "$work/about.html" "Informazioni su" 640 480
if id=$(window_of); then
  check "document window title" title_is "$id" "Informazioni su"
  check "document window 640x480" size_is "$id" 640 480
  screenshot document
  press "$id" Escape
  ended_within 60; check "document window ends with 0 (got $code)" [ "$code" = 0 ]
else
  fail "document window shown"
fi
check "document modes start no engine" [ ! -e "$ENGINE_CALL_LOG" ]

# Document window, size 0 and no number: the form size --------------------------------
start "$work/about.html" "Licenza" 0 abc
if id=$(window_of); then
  check "width 0 and no number give 400x300" size_is "$id" 400 300
  press "$id" Escape; ended_within 10
else
  fail "document window 0 x abc shown"
fi

# A link to a local file opens it in a new viewer titled "Licenza" and closes this one -----
printf '<html><body><a href="%s">Licenza</a></body></html>' "file://$work/license.html" >"$work/link.html"
printf '<html><body><p>Testo della licenza</p></body></html>' >"$work/license.html"
start "$work/link.html" "Collegamento"
if id=$(window_of); then
  press "$id" Tab; xdotool key Return
  ended_within 60; check "a followed link closes the viewer with 0 (got $code)" [ "$code" = 0 ]
  if licence=$(window_named Licenza); then
    echo "ok: the linked file opens in a viewer titled Licenza"
    press "$licence" Escape
    within 60 no_window --name '^Licenza$'
  else
    fail "the linked file opens in a viewer titled Licenza"
  fi
else
  fail "link document shown"
fi

# Popup: frameless, centred, closes when another window is activated -----------------------
start -advancedinfo "$work/about.html"
if popup=$(window_of); then
  check "popup 400x300" size_is "$popup" 400 300
  check "popup centred" bash -c "xdotool getwindowgeometry --shell $popup | grep -q 'X=440' && xdotool getwindowgeometry --shell $popup | grep -q 'Y=362'"
  # Without a title of its own, Qt names the X window after the program.
  check "popup without a title of its own" bash -c "t=\$(xdotool getwindowname $popup); [ -z \"\$t\" ] || [ \"\$t\" = options.exe ]"
  screenshot popup
  popuppid=$pid
  focus "$popup"
  start "$work/about.html" "Altra finestra"
  other=$(window_of) && focus "$other"
  otherpid=$pid; pid=$popuppid
  ended_within 60; check "deactivated popup ends with 0 (got $code)" [ "$code" = 0 ]
  pid=$otherpid; [ -n "${other:-}" ] && press "$other" Escape; ended_within 10
else
  fail "popup shown"
fi

# Wizard, each mode: the loading page, then the options page; the profile is made ------------
for mode in "" -onlysign -ONLYENCRYPT; do
  rm -rf "$RESOURCEDIR/profile" "$ENGINE_CALL_LOG"
  echo '{"load_application": {"delay": 1.5}}' >"$ENGINE_SCENARIO"
  start $mode
  if id=$(window_named Opzioni); then
    check "wizard '$mode' 800x600" size_is "$id" 800 600
    [ -z "$mode" ] && screenshot loading
    within 60 test -f "$RESOURCEDIR/profile/tsaConf.ini"
    [ -z "$mode" ] && screenshot options
    check "wizard '$mode' made the profile with the defaults" [ -f "$RESOURCEDIR/profile/tsaConf.ini" ]
    check "wizard '$mode' asked the engine for the configuration" \
      grep -q '"function": "load_application"' "$ENGINE_CALL_LOG"
    press "$id" Escape
    ended_within 60; check "wizard '$mode' ends with 0 (got $code)" [ "$code" = 0 ]
  else
    fail "wizard '$mode' shown"
  fi
done

# Load statuses: 55 and a missing engine show the box, then the program ends ------------------
for case in corrupted missing; do
  rm -rf "$RESOURCEDIR/profile"
  if [ $case = corrupted ]; then
    echo '{"load_application": {"result": [55, {}]}}' >"$ENGINE_SCENARIO"
    start
  else
    echo '{}' >"$ENGINE_SCENARIO"
    PYTHONPATH="$work/empty" start
  fi
  if box=$(window_named Errore); then
    [ $case = corrupted ] && screenshot corrupted
    press "$box" Return
    ended_within 60; check "$case: ends with 0 after the box (got $code)" [ "$code" = 0 ]
    check "$case: no profile made" [ ! -e "$RESOURCEDIR/profile" ]
  else
    fail "$case: error box shown"
  fi
done

# Quitting while the engine is stuck in a call still ends the process ----------------------
echo '{"load_application": {"delay": 120}}' >"$ENGINE_SCENARIO"
rm -f "$ENGINE_CALL_LOG"
start
if id=$(window_named Opzioni); then
  called_within 60 load_application
  press "$id" Escape
  ended_within 60; check "quit during a stuck call ends the process (got $code)" [ "$code" = 0 ]
else
  fail "wizard shown for the stuck call"
fi

# Every tab, "Salva", the actions: options.exe in an installation of its own -----------------
# The program writes beside itself (links.conf) and into the shared resources (lang.ini),
# so it runs from a copy of the build's installation, with recording stand-ins of the
# programs its actions start.
inst="$work/inst"
mkdir -p "$inst/bin"
cp -r "$suite/Commons" "$inst/Commons"
rm -rf "$inst/Commons/profile"
# Italian, as a name that the language list does not hold: the save writes its own.
printf '[lang]\nlang=it\n' >"$inst/Commons/lang.ini"
cp "$suite/bin/options.exe" "$suite/bin/Brackwen.exe" "$suite/bin/Trellin.exe" "$inst/bin/"
cp -r "$suite/bin/links" "$suite/bin/advanced" "$inst/bin/"
started="$work/started.log"
stand_in() { # name: a program that notes how it was started
  printf '#!/bin/sh\necho "%s.exe $*" >> "%s"\n' "$1" "$started" >"$inst/bin/$1.exe"
  chmod 755 "$inst/bin/$1.exe"
}
stand_in updater
stand_in Listkeeper
# A button only the advanced folder has, to see which folder Trellin reads.
printf '[button]\ntitle=Solo avanzato\n\n[click]\ntype=RUN\npath=%%exepath%%/Listkeeper.exe\n' \
  >"$inst/bin/advanced/soloavanzato.link"
# The demo configuration itself turns every tab on; these add the update buttons.
cat >"$work/every-tab.json" <<'JSON'
{"options_enable_start_update": "1", "options_enable_start_tsl_update": "1",
 "options_languages": "it_IT,en_US"}
JSON
echo '{}' >"$ENGINE_SCENARIO"
rm -f "$ENGINE_CALL_LOG"
export BRACKWEN_LOG="$started"
wizard_run() { # the installation's options.exe with every tab under the probe
  program="$inst/bin/options.exe" RESOURCEDIR="$inst/Commons" \
    OPTIONS_CONFIGURATION="$work/every-tab.json" probe_start OPTIONS_WINDOW_PROBE
}
# The user's own links.conf, which the dock reads: the advanced option must reach it.
mkdir -p "$HOME/Trellin"
printf '[load]\nconfpath=links\n' >"$HOME/Trellin/links.conf"
wizard_run
profile="$inst/Commons/profile"
if id=$(window_named Opzioni); then
  probe_until 60 '*"page":1,*' || fail "options page reached (last state: $state)"
  for tab in Generale Proxy Firma "Firma PDF" Cifra "Marca temporale" "Gestione raccolta dei certificati"; do
    check "tab $tab is there" bash -c "[[ '$(ask "tab $tab")' == *true* ]]"
    screenshot "tab-$(echo "$tab" | tr ' ' '_')"
  done
  ask "tab Generale" >/dev/null
  check "the advanced launcher option is pressed" bash -c "[[ '$(ask "press Attiva il launcher in modalità avanzata (attiva al prossimo riavvio)")' == *true* ]]"
  check "English is chosen" bash -c "[[ '$(ask "select comboBox_lang 1")' == *true* ]]"
  ask "press Salva" >/dev/null
  probe_until 60 '*"modal"*'
  check "Salva confirms" grep -qF 'Configurazione salvata correttamente' <<<"$state"
  ask "press OK" >/dev/null
  check "the untouched tabs write nothing to default.conf" bash -c \
    "! grep -qs '^\\[' '$profile/default.conf'"
  check "links.conf names the advanced folder" grep -q '^confpath=advanced' "$inst/bin/links.conf"
  check "the user's links.conf names it too" grep -q '^confpath=advanced' "$HOME/Trellin/links.conf"
  check "lang.ini holds the chosen language" grep -q '^lang=en_US' "$inst/Commons/lang.ini"
  check "tsaConf.ini in the profile" [ -f "$profile/tsaConf.ini" ]
  check "the store was read" grep -q '"function": "get_certificate_store"' "$ENGINE_CALL_LOG"
  # The trusted-list update with Listkeeper there: it starts, the program stays.
  ask "press Avvia aggiornamento TSL" >/dev/null
  within 60 grep -q Listkeeper "$started" 2>/dev/null
  check "Listkeeper started with --nosilent" grep -qx 'Listkeeper.exe --nosilent' "$started"
  check "options stays open after the trusted-list update" kill -0 "$pid"
  # Without Listkeeper: the store is cleared and Brackwen starts.
  rm "$inst/bin/Listkeeper.exe"
  mkdir -p "$profile/tslstore"; touch "$profile/tslstore/old" "$profile/tslstore.db"
  ask "press Avvia aggiornamento TSL" >/dev/null
  within 60 grep -q Brackwen "$started" 2>/dev/null
  check "Brackwen started with --nointeractive" grep -qx 'Brackwen.exe --nointeractive' "$started"
  check "the trusted-list store was cleared" bash -c "[ ! -e '$profile/tslstore' ] && [ ! -e '$profile/tslstore.db' ]"
  # The software update starts the updater and ends the program.
  mkdir -p "$profile/updater"; touch "$profile/updater/state"
  ask "press Avvia aggiornamento del software" >/dev/null
  ended_within 60; check "the software update ends options with 0 (got $code)" [ "$code" = 0 ]
  within 60 grep -q updater "$started"
  check "updater started with --show" grep -qx 'updater.exe --show' "$started"
  check "the updater's folder was cleared" [ ! -e "$profile/updater" ]
else
  fail "wizard with every tab shown"
fi
probe_stop
stand_in Listkeeper
check "Trellin reads the links folder options wrote" \
  env RESOURCEDIR="$inst/Commons" "$inst/bin/Trellin.exe" --run soloavanzato -- --da-trellin
within 60 grep -q da-trellin "$started"
check "the advanced folder's button ran" grep -qx 'Listkeeper.exe --da-trellin' "$started"

# An unreadable default.conf and installation files the user cannot write; "Salva", then
# "Chiudi": the unreadable file is said and kept aside, the installation's files are left
# alone since nothing of theirs changed, and the save is reported as it went ------------------
rm -rf "$profile" "$inst/bin/links.conf"
mkdir -p "$profile" "$inst/bin/links.conf/x" "$inst/Commons/blocked.ini/x"
# The language is kept in a file nobody can write (a folder in its place); Italian stays.
printf '[lang]\nlang=it\nlangpath=blocked.ini\n' >"$inst/Commons/lang.ini"
printf '[sign\nrubbish ] [ = =\n' >"$profile/default.conf"
wizard_run
if id=$(window_named Opzioni); then
  probe_until 60 '*"modal"*' || fail "a box at start (last state: $state)"
  check "the unreadable default.conf is said" grep -qF "Impossibile leggere le impostazioni dal file $profile/default.conf" <<<"$state"
  ask "press OK" >/dev/null
  check "the unreadable default.conf is kept aside" grep -q '^rubbish' "$profile/default.conf.bad"
  probe_until 60 '*"page":1,*' || fail "options page reached for the second save (last state: $state)"
  ask "press Salva" >/dev/null
  probe_until 60 '*"modal"*' || fail "Salva confirms again"
  check "Salva with untouched installation files confirms" grep -qF 'Configurazione salvata correttamente' <<<"$state"
  ask "press OK" >/dev/null
  ask "press Chiudi" >/dev/null
  ended_within 60; check "Salva then Chiudi ends with 0 (got $code)" [ "$code" = 0 ]
  check "after the exit: default.conf holds none of the old content" bash -c "! grep -q rubbish '$profile/default.conf'"
  check "links.conf and the language left alone" bash -c "[ -d '$inst/bin/links.conf/x' ] && [ -d '$inst/Commons/blocked.ini/x' ]"
else
  fail "wizard for the second save shown"
fi
probe_stop

e2e_finish
