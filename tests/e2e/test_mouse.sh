# Mouse reports from the terminal (xterm's X10 encoding, as the terminal sends
# them) reach the console: the menu bar opens on a click and closes on a click
# beside it, the status line's items are chosen by a click, clicks in the hex
# and the ASCII area place the cursor for typing, a dialog follows a drag of
# its title, and a double click on a file name loads the file.
source "$(dirname "$0")/lib.sh"

# The X10 report of an event at column X, row Y (from 0): button byte, then
# the column and the row.
x10() { printf "\e[M%s\\$(printf '%03o' $(($2 + 33)))\\$(printf '%03o' $(($3 + 33)))" "$1"; }
report() { send -l "$(x10 "$@")"; }
press() { report ' ' "$@"; }
move() { report '@' "$@"; }  # with the left button held
release() { report '#' "$@"; }
click() {
  press "$@"
  release "$@"
}
# Both clicks of a double click in one write, so that no scheduling delay can
# stretch them beyond the double-click interval.
double_click() { send -l "$(x10 ' ' "$@")$(x10 '#' "$@")$(x10 ' ' "$@")$(x10 '#' "$@")"; }

printf ':06000000000102030405EB\n:00000001FF\n' >"$E2E_WORK/job.hex"
start_console
wait_for "Standardadapter  Speicher:"

click 6 0  # "Datei"
wait_for "Laden         F1"
click 40 15  # beside the menu: it closes
wait_gone "Laden         F1"

click 2 24  # " Editor "
wait_for "Adresse  Checksumme  Füllen  HEX/ASCII  Quit Standardadapter"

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

# The type dialog dragged two rows down by its title; a click on the 27C256
# (the list's tenth line, now on row 17) and one on "Ok" choose it.
send M-t
wait_for "║   27C256      Intel"
press 30 4
move 30 5
move 30 6
release 30 6
for _ in $(seq 1 100); do
  sed -n 7p <<<"$(screen_text)" | grep -qF "Epromtyp wählen" && break
  sleep 0.05
done
sed -n 7p <<<"$(screen_text)" | grep -qF "Epromtyp wählen" || fail "the dialog was not dragged"
sed -n 18p <<<"$(screen_text)" | grep -qF "║   27C256      Intel" || fail "the list did not move with the dialog"
click 13 17
click 48 21  # "Ok"
wait_for "│ 27C256      Intel       32K x 8 CMOS    VPP: 12.5V"

# A double click on a name in the file open dialog loads that file.
send F1
wait_for "job.hex       │"
# Its cell in the file list (the name line shows the name too once the list
# has the focus): the screen column counts characters, not the bytes of UTF-8.
row=$(screen_text | grep -n -m1 -F "job.hex       │" | cut -d: -f1)
[[ -n $row ]] || fail "no job.hex in the file list"
line=$(screen_text | sed -n "${row}p")
prefix=${line%%job.hex*}
column=$(LC_ALL=C.UTF-8 bash -c 'echo ${#1}' _ "$prefix")
double_click "$column" $((row - 1))
wait_for " Datei: $E2E_WORK/job.hex"
wait_for "00000   00 01 02 03 04 05"
send M-x
wait_for "[exit 0]"
[[ $(pane_modes) == "0 0 "* ]] || fail "terminal not restored: $(pane_modes)"
