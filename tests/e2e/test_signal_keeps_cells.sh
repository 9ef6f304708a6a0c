# A batch programming pass at real speed on the virtual card, ended by
# SIGTERM (the ordinary way out) and by SIGSEGV and SIGABRT (the emergency exit
# in the signal handler, with no ordinary power-down): the chip keeps every
# cell the trace shows it took, as a read afterwards finds.
source "$(dirname "$0")/lib.sh"

BATCH="$(cd "$BUILD_DIR" && pwd)/veldraskonit-batch"
head -c 32768 /dev/zero >"$E2E_WORK/zeros.bin"

# The addresses whose read-back after a pulse showed the byte written (0x00),
# one hexadecimal address a line.
programmed_by_trace() {
  awk 'function hex(t,  i, v) { v = 0; for (i = 3; i <= length(t); ++i) v = v * 16 + index("0123456789ABCDEF", substr(t, i, 1)) - 1; return v }
       $1 == "out" && $2 == "0x283" { hi = hex($3) % 128 }
       $1 == "out" && $2 == "0x282" { lo = hex($3) }
       $1 == "in" && $2 == "0x281" && $3 == "0x00" { printf "%d\n", hi * 256 + lo }' "$1" | sort -un
}

end_pass() {
  local how=$1 expect=$2
  local dir="$E2E_WORK/$how"
  mkdir -p "$dir"
  printf 'adapter = standard\nstate = .\nsocket1 = 27C256 chip.bin\n' >"$dir/real.conf"
  printf 'adapter = standard\nstate = .\nspeed = instant\nsocket1 = 27C256 chip.bin\n' >"$dir/instant.conf"
  VELDRASKONIT_TRACE="$dir/trace" "$BATCH" program --sim "$dir/real.conf" --type AM27C256 \
    --file "$E2E_WORK/zeros.bin" >"$dir/out" 2>&1 &
  local pid=$!
  local tries=0
  until [[ -f "$dir/trace" ]] && (($(grep -c '^in 0x281 0x00' "$dir/trace") >= 200)); do
    ((++tries < 400)) || fail "$how: the pass never programmed 200 cells"
    sleep 0.05
  done
  case $how in
    term) kill -TERM "$pid" ;;
    segv) kill -SEGV "$pid" ;;
    abrt) kill -ABRT "$pid" ;;
  esac
  local status=0
  wait "$pid" 2>/dev/null || status=$?
  [[ $status == "$expect" ]] || fail "$how: exit status $status, not $expect ($(cat "$dir/out"))"
  [[ ! -e "$dir/chip.bin.pending" ]] || fail "$how: the pending contents were left beside the file"

  programmed_by_trace "$dir/trace" >"$dir/programmed"
  local count
  count=$(wc -l <"$dir/programmed")
  ((count >= 50)) || fail "$how: the trace shows only $count programmed cells"
  "$BATCH" read --sim "$dir/instant.conf" --type AM27C256 --file "$dir/back.bin" >/dev/null ||
    fail "$how: the chip could not be read afterwards"
  local lost
  lost=$(od -An -v -tu1 -w1 "$dir/back.bin" | awk 'NR == FNR { want[$1 + 1] = 1; next } (FNR in want) && $1 != 0' \
    "$dir/programmed" - | wc -l)
  [[ $lost == 0 ]] || fail "$how: $lost of the $count cells the trace shows programmed read back erased"
}

end_pass term 130
end_pass segv 139
end_pass abrt 134
echo "ok"
