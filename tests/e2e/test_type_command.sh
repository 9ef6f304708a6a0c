# The type command on the real console: the list comes from the shipped
# defaults when the start directory has none; a deletion left with
# "Abbruch" is saved to the start directory, the shipped file stays as it was.
source "$(dirname "$0")/lib.sh"

start_console
wait_for "Standardadapter  Speicher:"
send M-t
wait_for " Epromtyp wählen "
screen_text | grep -qF "2716        Intel       2K x 8 NMOS     VPP:   25V" || fail "first shipped type"
send Down
send M-l
wait_for "Daten von 2732 wirklich löschen?"
send M-j
# The question box covered part of the list, 2732A included: wait for the
# whole row under the active frame, which only the redraw after the deletion
# shows, then look for 2732 on that same screen.
wait_for "║   2732A       Intel       4K x 8 NMOS     VPP:   21V   ▒   ║"
screen=$(screen_text)
sed -n 8p <<<"$screen" | grep -qF "║   2732A       Intel" || fail "2732A is not the list's second line"
grep -qF " 2732 " <<<"$screen" && fail "2732 still listed"
send M-a
wait_file "$E2E_WORK/EPROM08B.TYP"
shipped="$BUILD_DIR/types/EPROM08B.TYP"
[[ $(stat -c %s "$E2E_WORK/EPROM08B.TYP") -eq $(( $(stat -c %s "$shipped") - 50 )) ]] || fail "saved list is not one type shorter"
cmp -s <(head -c 50 "$shipped") <(head -c 50 "$E2E_WORK/EPROM08B.TYP") || fail "first record changed"
cmp -s <(tail -c +101 "$shipped") <(tail -c +51 "$E2E_WORK/EPROM08B.TYP") || fail "records behind the deleted one"

# "Ok" makes the focused type current; the buffer view shows its line.
send M-t
wait_for " Epromtyp wählen "
send Down Down Down Down Down Down Down Down
send Enter
wait_for "│ 27C256      Intel       32K x 8 CMOS    VPP: 12.5V"  # the type line below the buffer, not the list
send M-x
wait_for "[exit 0]"
