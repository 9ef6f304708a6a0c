# Each shipped virtual-card example starts the console as it stands, on its
# own adapter; the GAL example holds a GAL16V8 that reads back as one. No run
# changes or adds a file beside the examples.
source "$(dirname "$0")/lib.sh"

examples="$(cd "$(dirname "$0")/../../examples/virtual-card" && pwd)"
fingerprint() { (cd "$examples" && ls -la --time-style=full-iso . && sha256sum -- *); }
before=$(fingerprint)
marker="$E2E_WORK/marker"
touch "$marker"

run_example() {
  local file=$1 adapter=$2
  shift 2
  # A server of its own for each run: a new one on a socket whose server is
  # still shutting down may fail to start.
  E2E_SOCKET="vk-e2e-$$-$RANDOM-${file%.conf}"
  E2E_ENV="VELDRASKONIT_SIM='$examples/$file'" start_console "$@"
  wait_for "$adapter  Speicher:"
  head -1 <<<"$(screen_text)" | grep -qE "SIMULATION$" || fail "$file: simulation marker"
}

for example in "standard.conf Standardadapter" "instant.conf Standardadapter" "gang.conf Gangadapter    " "16bit.conf 16-Bit Adapter "; do
  run_example ${example%% *} "${example#* }"
  send M-x
  wait_for "[exit 0]"
  tmux -L "$E2E_SOCKET" kill-server
done

run_example gal.conf "GAL-Adapter    " TGAL16V8
wait_for "GAL16V8     Lattice"
send M-a
wait_for "GAL auslesen"
send Enter
wait_for "Vergleich OK"
send Escape
send M-x
wait_for "[exit 0]"

[[ $(fingerprint) == "$before" ]] || fail "a run changed the examples directory"
created=$(find "$examples/../.." -newer "$marker" -type f -name '*socket*' -not -path '*/.git/*' | head -3)
[[ -z $created ]] || fail "chip contents written into the source tree: $created"
