# Mouse reports from the terminal (xterm's X10 encoding, as the terminal sends
# them) reach the console: the menu bar opens on a click and closes on a click
# beside it, the status line's items are chosen by a click, and clicks in the
# hex and the ASCII area place the cursor for typing.
source "$(dirname "$0")/lib.sh"

# click X Y: a press and a release of the left button at column X, row Y (from 0).
click() {
  local at
  at=$(printf "\\$(printf '%03o' $(($1 + 33)))\\$(printf '%03o' $(($2 + 33)))")
  send -l $'\e[M '"$at"
  send -l $'\e[M#'"$at"
}

start_console
wait_for "Standardadapter  Speicher:"

click 6 0  # "Datei"
wait_for "Laden         F1"
click 40 15
for _ in $(seq 1 100); do screen_text | grep -qF "Laden         F1" || break; sleep 0.05; done
screen_text | grep -qF "Laden         F1" && fail "a click beside the menu left it open"

click 2 24  # " Editor "
wait_for " Adresse  Checksumme  Füllen  HEX/ASCII  Quit"

click 16 5  # the hex cell of 0x12
send a b
wait_for "│ 00013   0  1"
wait_for "00010   FF FF AB FF"
click 63 6  # the ASCII cell of 0x23
send Z
wait_for "00020   FF FF FF 5A FF"
wait_for "...Z............"

click 42 24  # "Quit" of the editor's status line
wait_for " Editor "
tail -1 <<<"$(screen_text)" | grep -qE "^ Editor " || fail "editor mode did not end"
send M-x
wait_for "[exit 0]"
[[ $(pane_modes) == "0 0 "* ]] || fail "terminal not restored: $(pane_modes)"
