# GAL mode on the virtual GAL adapter: a JEDEC file loaded through the file
# open dialog, programmed and verified; a fuse inverted in the editor makes
# the verify name its term; a read brings the chip's fuse back.
source "$(dirname "$0")/lib.sh"

cat >"$E2E_WORK/gal.conf" <<'CONF'
adapter = gal
socket1 = GAL20V8
speed = instant
state = state
CONF
# A GAL20V8 file (fuse and pin count): term 0 alternates 1 and 0 over its 40
# columns, every other fuse is 0.
printf '\002\r\nGAL20V8 test pattern*\r\nQF2706*QP24*F0*\r\nL00000 1010101010101010101010101010101010101010*\r\n' >"$E2E_WORK/test.jed"
printf 'x' >"$E2E_WORK/other.bin"
term0="$(printf '──┼■┼■%.0s' $(seq 10))"

E2E_ENV="VELDRASKONIT_SIM='$E2E_WORK/gal.conf'" start_console
wait_for "GAL-Adapter      Speicher:"
send F1
wait_for "Daten laden $E2E_WORK/"
wait_for "test.jed"
screen_text | grep -qF "other.bin" && fail "the GAL load lists more than *.JED"
send test.jed Enter
wait_for "     0    $term0"
wait_for "GAL20V8     Lattice"
screen_text | grep -qF "$term0──" && fail "term 0 is wider than 40 columns"

send M-p
wait_for "GAL programmieren"
send Enter
wait_for "Vergleich OK"
send Escape
contents="$E2E_WORK/state/gal-socket1-GAL20V8.gal"
wait_file "$contents"
# Row r of the chip holds column r of every term: bit 0 is term 0.
awk '$1 < 40 { want = ($1 % 2 == 0) ? "1" : "0"; if ($2 != want substr("0000000000000000000000000000000000000000000000000000000000000000", 2)) bad = bad " " $1 }
     END { if (bad != "") { print "rows" bad; exit 1 } }' "$contents" || fail "chip rows differ from the fuse map"

# Space inverts the fuse under the cursor (term 0, column 0).
send M-e
wait_for " Quit "
send Space
wait_for "     0    ──■■┼■──┼■┼■"
send M-v
wait_for "GAL vergleichen"
send Enter
wait_for "Vergleich fehlerhaft bei Adr: 0"
send Escape
send M-a
wait_for "GAL auslesen"
send Enter
wait_for "Vergleich OK"
send Escape
wait_for "     0    $term0"
send M-x
wait_for "[exit 0]"
