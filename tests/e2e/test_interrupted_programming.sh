# A programming of the virtual card that was cut short (killed) left the
# cells its chip took in chip.bin.pending: the console asks at start whether
# the chip is to hold them; Nein leaves the chip as it was, Ja puts them in
# place.
source "$(dirname "$0")/lib.sh"

cd "$E2E_WORK"
printf 'adapter = standard\nstate = .\nspeed = instant\nsocket1 = 27C256 chip.bin\n' >card.conf
head -c 32768 /dev/zero | tr '\0' '\377' >chip.bin
{ printf '\x12\x34'; head -c 32766 /dev/zero | tr '\0' '\377'; } >chip.bin.pending
cp chip.bin.pending cells.bin

for answer in n j; do
  E2E_SOCKET="vk-e2e-$$-$RANDOM"
  E2E_ENV="VELDRASKONIT_SIM=card.conf" start_console
  wait_for "Sollen sie übernommen werden?"
  screen_text | grep -qF "chip.bin.pending" || fail "the box does not name the file"
  send "$answer"
  wait_for "Standardadapter  Speicher:"
  send M-x
  wait_for "[exit 0]"
  tmux -L "$E2E_SOCKET" kill-server
  if [[ $answer == n ]]; then
    cmp -s chip.bin.pending cells.bin || fail "Nein: the cells were not left where they were"
    [[ $(head -c 2 chip.bin | od -An -tx1) == " ff ff" ]] || fail "Nein: the chip changed"
  else
    [[ ! -e chip.bin.pending ]] || fail "Ja: the cells were left beside the file"
    cmp -s chip.bin cells.bin || fail "Ja: the chip does not hold the cells it took"
  fi
done

# With nothing left behind the console asks nothing.
E2E_SOCKET="vk-e2e-$$-$RANDOM"
E2E_ENV="VELDRASKONIT_SIM=card.conf" start_console
wait_for "Standardadapter  Speicher:"
screen_text | grep -qF "übernommen" && fail "asked although nothing was left"
send M-x
wait_for "[exit 0]"
echo ok
