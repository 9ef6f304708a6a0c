# A virtual chip whose contents file cannot be written (the file-size limit
# stands for a full disk): the batch job reports it and ends with exit 3
# instead of "passed" with the programming lost.
source "$(dirname "$0")/lib.sh"

BATCH="$(cd "$BUILD_DIR" && pwd)/veldraskonit-batch"
printf 'adapter = standard\nstate = .\nspeed = instant\nsocket1 = 27C256 chip.bin\n' >"$E2E_WORK/card.conf"
printf '\x12\x34' >"$E2E_WORK/image.bin"
cd "$E2E_WORK"
status=0
(ulimit -f 8 && exec "$BATCH" program --sim card.conf --type 27C256 --file image.bin --end 1) >out 2>err || status=$?
[[ $status == 3 ]] || fail "exit status $status, not 3 ($(cat out err))"
grep -q "^veldraskonit-batch: the virtual chip's contents could not be saved" err || fail "no message: $(cat err)"
[[ ! -e chip.bin ]] || fail "a contents file was left: $(wc -c <chip.bin) bytes"
[[ ! -e chip.bin.pending ]] || fail "the pending contents were left"

# With room for it the same job passes and the chip keeps the data.
"$BATCH" program --sim card.conf --type 27C256 --file image.bin --end 1 >out 2>err || fail "$(cat out err)"
[[ $(head -c 2 chip.bin | od -An -tx1) == " 12 34" ]] || fail "chip holds $(head -c 2 chip.bin | od -An -tx1)"
echo "ok"
