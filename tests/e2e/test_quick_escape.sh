# A lone Esc is taken at once, not after the terminal library's wait for the
# rest of an escape sequence. That wait comes from ESCDELAY unless the console
# sets its own short one; with a minute in the environment, a console that
# left it to the library would hold the dialog far beyond the 10 s that
# wait_gone allows, whatever the machine's load. A key that follows Esc at
# once is kept.
source "$(dirname "$0")/lib.sh"

E2E_ENV="ESCDELAY=60000" start_console
wait_for "Standardadapter  Speicher:"
send M-e
wait_for "Adresse  Checksumme"
send M-r
wait_for " Adresse eingeben "
send Escape
wait_gone " Adresse eingeben "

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
