# "Adapter" after the card's adapter was changed (its configuration edited):
# standard to gang keeps the type, to the GAL adapter the fuse-map view takes
# the buffer view's place and editor mode ends, and back again the buffer
# still holds what was typed into it.
source "$(dirname "$0")/lib.sh"

conf="$E2E_WORK/card.conf"
set_adapter() { printf 'adapter = %s\nspeed = instant\n' "$1" >"$conf"; }
choose_adapter() {
  send M-d
  wait_for " Verzeichnis "
  send a
}

set_adapter standard
E2E_ENV="VELDRASKONIT_SIM='$conf'" start_console T27C256
wait_for "27C256      Intel       32K x 8 CMOS"
send M-e
wait_for "Adresse  Checksumme"
send 1 2 3 4
wait_for "00000   12 34 FF"

set_adapter gang
choose_adapter
wait_for "Gangadapter      Speicher:"
wait_for " Editor "
screen_text | grep -qF "27C256      Intel       32K x 8 CMOS" || fail "gang adapter lost the type"

set_adapter gal
choose_adapter
wait_for "GAL-Adapter      Speicher:"
wait_for "  TERM                    11  1111"
screen_text | grep -qF "00000   12 34" && fail "buffer view beside the fuse-map view"
tail -1 <<<"$(screen_text)" | grep -qE "^ Editor " || fail "status line after the adapter change"
# No type of the GAL family is chosen: the chip commands are disabled.
send M-p
send M-t
wait_for " Epromtyp wählen "
screen_text | grep -qF "GAL programmieren" && fail "programming without a type"
screen_text | grep -qF "GAL16V8     Lattice" || fail "GAL type list"
send Escape

set_adapter standard
choose_adapter
wait_for "Standardadapter  Speicher:"
wait_for "00000   12 34 FF"
send M-x
wait_for "[exit 0]"
