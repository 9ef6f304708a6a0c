# "Verzeichnis": a directory that does not exist is refused; an existing one
# becomes the directory of the load dialog, from which a binary image loads at
# the typed buffer start, and the save dialog then offers the loaded range.
source "$(dirname "$0")/lib.sh"

printf 'adapter = standard\nspeed = instant\n' >"$E2E_WORK/card.conf"
mkdir -p "$E2E_WORK/images/old"
printf 'ROM!' >"$E2E_WORK/images/rom.bin"
printf 'x' >"$E2E_WORK/top.bin"

E2E_ENV="VELDRASKONIT_SIM='$E2E_WORK/card.conf'" start_console
wait_for "Standardadapter  Speicher:"
send M-d
wait_for " Verzeichnis "
send v
wait_for " Verzeichnis wechseln "
wait_for "Laufwerke"
# The name line has the focus with its text selected.
send "$E2E_WORK/nowhere" Enter
wait_for "Ungültiges Verzeichnis."
send Enter
wait_for " Verzeichnis wechseln "
send C-y "$E2E_WORK/images" Enter
wait_for "Standardadapter  Speicher:"
wait_gone " Verzeichnis wechseln "

send F1
wait_for "Daten laden $E2E_WORK/images/"
wait_for "rom.bin"
screen_text | grep -qF "old/" || fail "subdirectory not listed"
screen_text | grep -qF "top.bin" && fail "the start directory is listed"
# Name, then the buffer start two fields on ("Dateien" list, "Start").
send rom.bin Tab Tab 80 Enter
wait_for "00080   52 4F 4D 21 FF"
wait_for " Datei: $E2E_WORK/images/rom.bin"
send F2
wait_for "Daten speichern $E2E_WORK/images/"
screen_text | grep -qF "00080       00083" || fail "save range after the binary load"
send Escape
send M-x
wait_for "[exit 0]"
