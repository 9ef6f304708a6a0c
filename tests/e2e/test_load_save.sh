# Load an Intel HEX file through the file open dialog, change two bytes in the
# editor, save a range as a binary image, and the overwrite question: "Nein"
# leaves the file as it was, "Ja" writes the new contents.
source "$(dirname "$0")/lib.sh"

cat >"$E2E_WORK/card.conf" <<'CONF'
adapter = standard
speed = instant
CONF
printf ':10000000000102030405060708090A0B0C0D0E0F78\n:10001000C3C3C3C3C3C3C3C3C3C3C3C3C3C3C3C3B0\n:00000001FF\n' >"$E2E_WORK/job.hex"

bytes() { od -An -v -tx1 "$1" | tr -s ' \n' ' ' | sed 's/^ //; s/ $//'; }
rest="04 05 06 07 08 09 0a 0b 0c 0d 0e 0f$(printf ' c3%.0s' $(seq 16))"

E2E_ENV="VELDRASKONIT_SIM='$E2E_WORK/card.conf'" start_console
wait_for "Standardadapter  Speicher:"
send F1
wait_for "Daten laden $E2E_WORK/"
wait_for "job.hex"
send job.hex Enter
wait_for "00000   00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F"
wait_for " Datei: $E2E_WORK/job.hex"

# Hex entry: two digits a byte, lower case accepted, the cursor moves on.
send M-e
wait_for "Adresse  Checksumme  Füllen  HEX/ASCII  Quit Standardadapter"
send 4 1 a b
wait_for "00000   41 AB 02 03"
# ASCII entry of the next two bytes.
send M-h H i
wait_for "00000   41 AB 48 69 04"
send M-q
wait_for " Editor "

send F2
wait_for "Daten speichern $E2E_WORK/"
# "Von" has the focus with its text selected; "Bis" and the name follow.
send 0 Tab 1F Tab saved.bin Enter
wait_file "$E2E_WORK/saved.bin"
[[ "$(bytes "$E2E_WORK/saved.bin")" == "41 ab 48 69 $rest" ]] || fail "saved: $(bytes "$E2E_WORK/saved.bin")"

# Back to hex entry; Home and Right put the cursor on the second byte.
send M-e M-h Home Right 5 5 M-q
wait_for "00000   41 55 48 69"
send F2
wait_for "Daten speichern"
screen_text | grep -qF "00000       0001F" || fail "save dialog does not keep the last range"
send Enter
wait_for "Soll vorhandene Datei überschrieben"
send M-n
wait_gone "Soll vorhandene Datei"
[[ "$(bytes "$E2E_WORK/saved.bin")" == "41 ab 48 69 $rest" ]] || fail "refused overwrite changed the file"

send F2
wait_for "Daten speichern"
send Enter
wait_for "Soll vorhandene Datei überschrieben"
send M-j
for _ in $(seq 1 100); do [[ "$(bytes "$E2E_WORK/saved.bin")" == "41 55 "* ]] && break; sleep 0.05; done
[[ "$(bytes "$E2E_WORK/saved.bin")" == "41 55 48 69 $rest" ]] || fail "overwritten: $(bytes "$E2E_WORK/saved.bin")"
send M-x
wait_for "[exit 0]"
