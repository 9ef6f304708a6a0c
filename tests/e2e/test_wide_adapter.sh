# The 16-bit adapter: its dialog has no Modus buttons, the blank test reports
# the word that the card's configuration left unerased, and eight words from
# an Intel HEX file are programmed low byte first and verified.
source "$(dirname "$0")/lib.sh"

cat >"$E2E_WORK/wide.conf" <<'CONF'
adapter = 16bit
speed = instant
state = state
socket1 = 27C1024 chip.bin
fault = socket1 notErased 0x0100 0x12FF
CONF
printf ':10000000000102030405060708090A0B0C0D0E0F78\n:00000001FF\n' >"$E2E_WORK/words.hex"

E2E_ENV="VELDRASKONIT_SIM='$E2E_WORK/wide.conf'" start_console Lwords.hex T27C1024
wait_for "16-Bit Adapter   Speicher:"
wait_for "27C1024     Intel"
send M-l
wait_for "Eprom Leertest"
screen_text | grep -qF "Modus" && fail "Modus buttons on the 16-bit adapter"
send Enter
wait_for "Eprom nicht gelöscht!"
wait_for "Eprom-Adr.: 00100 = 12FF"
send Escape

send M-p
wait_for "Eprom programmieren"
# Start, then Ende: the last of the eight words.
send Tab Tab 7 Enter
wait_for "Eprom fertig programmiert"
send Escape
send M-v
wait_for "Eprom vergleichen"
screen_text | grep -qF "00000        00007" || fail "verify range after programming"
send Enter
wait_for "O.K."
send Escape
send M-x
wait_for "[exit 0]"

chip="$E2E_WORK/state/chip.bin"
cmp -s <(head -c 16 "$chip") <(printf '\x00\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0A\x0B\x0C\x0D\x0E\x0F') ||
  fail "chip holds $(head -c 16 "$chip" | od -An -tx1)"
[[ "$(od -An -tx1 -j 512 -N 2 "$chip" | tr -d ' ')" == "ff12" ]] || fail "the unerased word changed"
