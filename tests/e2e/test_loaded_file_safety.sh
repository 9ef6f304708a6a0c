# The file just loaded survives F2, Enter, Enter: started through run.sh with
# Lmine.hex T27C256 (a copy of the sample image), the save dialog offers the
# range the file filled under its name, and the file is written again as
# Intel HEX that gives the same image. A load that fails says so: Lnope.bin
# shows a box naming the file, and "Datei:" names no file.
source "$(dirname "$0")/lib.sh"

SRC=$(cd "$(dirname "$0")/../.." && pwd)
checkout="$E2E_WORK/checkout"
operator="$E2E_WORK/operator"
mkdir -p "$checkout/scripts" "$checkout/build" "$operator"
cp "$SRC/run.sh" "$checkout/"
: >"$checkout/scripts/setup.sh" # builds nothing: build/ is the one under test
ln -s "$BIN" "$checkout/build/veldraskonit"
cp "$SRC/examples/rom.hex" "$operator/mine.hex"
printf 'adapter = standard\nspeed = instant\n' >"$E2E_WORK/card.conf"

image() { srec_cat "$1" -intel -o - -binary | od -An -v -tx1; }
before=$(image "$operator/mine.hex")

BIN="$checkout/run.sh" E2E_DIR="$operator" E2E_ENV="VELDRASKONIT_SIM='$E2E_WORK/card.conf'" start_console Lmine.hex T27C256
wait_for "00000   56 45 4C 44 52 41 53 4B 4F 4E 49 54 20 20 20 20   VELDRASKONIT"
wait_for " Datei: mine.hex"
send F2
wait_for "Daten speichern"
expect_shown "00000       0013F" "the save dialog does not offer the file's range"
expect_shown "mine.hex" "the save dialog does not offer the file's name"
send Enter
wait_for "Soll vorhandene Datei überschrieben"
send Enter
wait_gone "Soll vorhandene Datei"
send M-x
wait_for "[exit 0]"
head -c 9 "$operator/mine.hex" | grep -q '^:10000000' || fail "mine.hex is no Intel HEX now: $(head -c 16 "$operator/mine.hex" | od -An -c)"
[[ "$(image "$operator/mine.hex")" == "$before" ]] || fail "mine.hex no longer gives the image it gave"
tmux -L "$E2E_SOCKET" kill-server

E2E_SOCKET="vk-e2e-$$-$RANDOM"
BIN="$checkout/run.sh" E2E_DIR="$operator" E2E_ENV="VELDRASKONIT_SIM='$E2E_WORK/card.conf'" start_console Lnope.bin T27C256
wait_for "Datei nope.bin nicht gefunden!"
send Enter
wait_gone "nicht gefunden"
screen_text | grep -q " Datei: *│" || fail "Datei: names a file that was not loaded"
wait_for "00000   FF FF FF FF"
send M-x
wait_for "[exit 0]"
