# A lone Esc is taken at once, not after the terminal library's usual second
# of waiting for the rest of an escape sequence: the fastest of three closes of
# the address dialog takes well under that second. A key that follows Esc at
# once is kept.
source "$(dirname "$0")/lib.sh"

now_ms() { echo $((${EPOCHREALTIME/./} / 1000)); }

start_console
wait_for "Standardadapter  Speicher:"
send M-e
wait_for "Adresse  Checksumme"
best=100000
for _ in 1 2 3; do
  send M-r
  wait_for " Adresse eingeben "
  start=$(now_ms)
  send Escape
  for _ in $(seq 1 400); do
    screen_text | grep -qF " Adresse eingeben " || break
    sleep 0.01
  done
  took=$(($(now_ms) - start))
  screen_text | grep -qF " Adresse eingeben " && fail "Esc did not close the dialog"
  ((took < best)) && best=$took
done
((best < 600)) || fail "Esc took $best ms"

# An arrow key hard on the heels of Esc is not lost: the editor cursor goes
# down one line from the first byte.
cursor_row() { tmux -L "$E2E_SOCKET" display -p -t vk '#{cursor_y}'; }
before=$(cursor_row)
send Escape Down
for _ in $(seq 1 200); do
  [ "$(cursor_row)" = $((before + 1)) ] && break
  sleep 0.05
done
[ "$(cursor_row)" = $((before + 1)) ] || fail "the arrow after Esc was lost (cursor row $(cursor_row), was $before)"
send M-x
wait_for "[exit 0]"
