# The console starts on the virtual card, draws its whole screen, and Alt-X
# ends it with exit code 0 and the terminal given back.
source "$(dirname "$0")/lib.sh"

start_console
wait_for "Standardadapter  Speicher:   768 KB"
screen=$(screen_text)
head -1 <<<"$screen" | grep -qF "≡  Datei  Typ  Leertest  Auslesen  Vergleichen  Programmieren" || fail "menu bar"
head -1 <<<"$screen" | grep -qE "SIMULATION$" || fail "simulation marker"
tail -1 <<<"$screen" | grep -qE "^ Editor +Standardadapter  Speicher:   768 KB$" || fail "status row"
[[ $(pane_modes) == "1 "* ]] || fail "alternate screen while running"

send M-e
wait_for "Adresse  Checksumme  Füllen  HEX/ASCII  Quit Standardadapter"
send M-x
wait_for "[exit 0]"
[[ $(pane_modes) == "0 0 "* ]] || fail "terminal not restored: $(pane_modes)"
