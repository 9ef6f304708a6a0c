# Saves under a file-size limit of 0 (which holds for root too): the type list
# and the buffer image cannot be written; the operator gets the drive question,
# the old files stay as they were with nothing left beside them, and the
# console goes on until it is quit.
source "$(dirname "$0")/lib.sh"

cp "$BUILD_DIR/types/EPROM08B.TYP" "$E2E_WORK/EPROM08B.TYP"
printf 'old image' >"$E2E_WORK/x.bin"
mkdir "$E2E_WORK/orig"
cp "$E2E_WORK/EPROM08B.TYP" "$E2E_WORK/x.bin" "$E2E_WORK/orig/"

# The limit for the console alone: the pane's shell still writes its status.
printf '#!/bin/sh\nulimit -f 0\nexec "%s" "$@"\n' "$BIN" >"$E2E_WORK/limited"
chmod +x "$E2E_WORK/limited"
BIN="$E2E_WORK/limited"

start_console
wait_for "Standardadapter  Speicher:"

# A deletion left with "Abbruch" saves the list.
send M-t
wait_for " Epromtyp wählen "
send M-l
wait_for "Daten von 2716 wirklich löschen?"
send M-j
send M-a
wait_for "Laufwerk nicht bereit!  Wiederholen"
send n
wait_gone "Wiederholen"

# The buffer's first 64 KB over an existing image.
send F2
wait_for "Daten speichern"
send 0 Tab FFFF Tab x.bin Enter
wait_for "Soll vorhandene Datei überschrieben"
send j
wait_for "Laufwerk nicht bereit!  Wiederholen"
send n
wait_gone "Wiederholen"

send M-x
wait_for "[exit 0]"
[[ $(pane_modes) == "0 0 "* ]] || fail "terminal not restored: $(pane_modes)"
cmp -s "$E2E_WORK/EPROM08B.TYP" "$E2E_WORK/orig/EPROM08B.TYP" || fail "the type file changed"
cmp -s "$E2E_WORK/x.bin" "$E2E_WORK/orig/x.bin" || fail "the image changed"
leftovers=$(cd "$E2E_WORK" && ls -A | grep -vxE 'EPROM08B.TYP|x.bin|orig|state|limited' || true)
[[ -z "$leftovers" ]] || fail "left beside the files: $leftovers"
