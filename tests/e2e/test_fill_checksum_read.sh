# The buffer dialogs with a chip between them: a pattern filled over the
# chip's range is check-summed and programmed, the buffer is wiped with FF,
# and reading the chip back gives the same checksum again.
source "$(dirname "$0")/lib.sh"

printf 'adapter = standard\nspeed = instant\nsocket1 = 27C256\n' >"$E2E_WORK/card.conf"
# 12 34 56 repeated from 0 to 7FFF, ending inside the pattern.
sum=$(( (0x8000 / 3 * (0x12 + 0x34 + 0x56) + 0x12 + 0x34) % 65536 ))
expected=$(printf 'Checksumme: %04X' "$sum")

checksum() {
  send M-c
  wait_for " Checksumme berechnen "
  # The range is the one the fill dialog left.
  screen_text | grep -qF "00000     07FFF" || fail "checksum range"
  # Abbruch has the focus (Enter would press it): the button's hot key.
  send M-b
  wait_for "$expected"
  send Escape
}

fill() {
  send M-f
  wait_for " Speicherbereich füllen "
  # Abbruch has the focus; Tab wraps round to "Von", then "Bis" and "Data".
  send Tab 0 Tab 7FFF Tab C-y "$1" Enter
  wait_for "$2"
  send Escape
}

E2E_ENV="VELDRASKONIT_SIM='$E2E_WORK/card.conf'" start_console T27C256
wait_for "27C256      Intel"
send M-e
wait_for "Adresse  Checksumme"
fill "12 34 56" "00000   12 34 56 12 34 56 12 34 56 12 34 56 12 34 56 12"
checksum
send M-q
send M-p
wait_for "Eprom programmieren"
send Enter
wait_for "Eprom fertig programmiert"
send Escape

send M-e
fill "FF" "00000   FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF"
send M-q
send M-a
wait_for "Eprom auslesen"
send Enter
wait_for "O.K."
send Escape
wait_for "00000   12 34 56 12 34 56"
send M-e
checksum
send M-x
wait_for "[exit 0]"
