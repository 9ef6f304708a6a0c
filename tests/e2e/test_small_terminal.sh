# A terminal smaller than 80 x 25 shows a notice instead of a cut screen; the
# console goes on working, and grown back it draws its whole screen again,
# with what was typed meanwhile, at the top-left of a larger terminal too.
source "$(dirname "$0")/lib.sh"

resize() { tmux -L "$E2E_SOCKET" resize-window -t vk -x "$1" -y "$2"; }

start_console
wait_for "Standardadapter  Speicher:"
send M-e
wait_for "Adresse  Checksumme"

resize 79 25
wait_for "Fenster zu klein:"
wait_for "mind. 80 x 25 Zeichen"
screen_text | grep -qF "Standardadapter" && fail "screen drawn beside the notice"
send 4 2
resize 80 24
wait_for "Fenster zu klein:"

resize 100 30
wait_for "Adresse  Checksumme"
screen=$(screen_text)
grep -qF "Fenster zu klein" <<<"$screen" && fail "notice left on the screen"
head -1 <<<"$screen" | grep -qE "^  ≡  Datei .*SIMULATION *$" || fail "menu bar at the top-left"
sed -n 25p <<<"$screen" | grep -qE "^Adresse .* Quit Standardadapter  Speicher:   768 KB *$" || fail "status line on row 25"
grep -qF "00000   42 FF" <<<"$screen" || fail "the bytes typed while the notice stood"
send M-x
wait_for "[exit 0]"
