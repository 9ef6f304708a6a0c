# A whole job on the virtual card: an Intel HEX file and a chip type from the
# command line, programming, verifying, and the chip holding the data after
# the console has ended.
source "$(dirname "$0")/lib.sh"

cat >"$E2E_WORK/job.conf" <<'CONF'
adapter = standard
speed = instant
state = state
socket1 = 27C256 chip.bin
CONF
printf ':10000000000102030405060708090A0B0C0D0E0F78\n:10001000C3C3C3C3C3C3C3C3C3C3C3C3C3C3C3C3B0\n:00000001FF\n' >"$E2E_WORK/job.hex"

E2E_ENV="VELDRASKONIT_SIM='$E2E_WORK/job.conf'" start_console Ljob.hex T27C256
wait_for "00000   00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F"
send M-p
wait_for "Eprom programmieren"
send Enter
wait_for "Eprom fertig programmiert"
send Escape
send M-v
wait_for "Eprom vergleichen"
send Enter
wait_for "O.K."
send Escape
send M-x
wait_for "[exit 0]"

{ printf '\x00\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0A\x0B\x0C\x0D\x0E\x0F'; printf '\xC3%.0s' $(seq 16); } >"$E2E_WORK/expected"
[ -f "$E2E_WORK/state/chip.bin" ] || fail "no contents file for the chip"
head -c 32 "$E2E_WORK/state/chip.bin" | cmp -s - "$E2E_WORK/expected" ||
  fail "chip holds $(head -c 32 "$E2E_WORK/state/chip.bin" | od -An -tx1)"
[ "$(tail -c +33 "$E2E_WORK/state/chip.bin" | tr -d '\377' | wc -c)" = 0 ] || fail "the rest of the chip is not erased"
