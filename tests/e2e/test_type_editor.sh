# "Neu" in the type dialog: a copy of the focused type with a new name and
# pulse time is inserted behind it, saved to the start directory when the
# dialog closes, and chosen by name from the command line in the next run.
source "$(dirname "$0")/lib.sh"

start_console
wait_for "Standardadapter  Speicher:"
send M-t
wait_for " Epromtyp wählen "
send Down Down Down Down Down Down Down Down Down
send Tab Tab Enter
wait_for " Epromtyp editieren "
wait_for "27C256"
# Name, maker, description, then the pulse time in milliseconds.
send C-y MY256 Tab Tab Tab C-y 0.5 Enter
wait_for " Epromtyp wählen "
wait_for "MY256       Intel       32K x 8 CMOS    VPP: 12.5V"
screen_text | grep -A1 -F "27C256      Intel" | grep -qF "MY256" || fail "new type is not behind the copied one"
send Escape
typ="$E2E_WORK/EPROM08B.TYP"
shipped="$BUILD_DIR/types/EPROM08B.TYP"
wait_file "$typ"
[[ $(stat -c %s "$typ") -eq $(($(stat -c %s "$shipped") + 50)) ]] || fail "saved list is not one type longer"
record=$(od -An -v -tx1 -j 500 -N 50 "$typ" | tr -d ' \n')
[[ ${record:0:12} == "054d59323536" ]] || fail "record 11 is not MY256: $record"
[[ ${record:76:4} == "0500" ]] || fail "pulse time of MY256: ${record:76:4}"
cmp -s <(head -c 500 "$shipped") <(head -c 500 "$typ") || fail "records before the new one changed"
send M-x
wait_for "[exit 0]"

tmux -L "$E2E_SOCKET" kill-server
E2E_SOCKET="$E2E_SOCKET-2"
start_console TMY256
wait_for "MY256       Intel       32K x 8 CMOS    VPP: 12.5V"
send M-x
wait_for "[exit 0]"
