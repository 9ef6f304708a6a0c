# The batch program with streams as Unix tools have them: "-" for standard
# output and input, /dev/stdout, a FIFO with a reader; and every bad input
# (directory, /dev/zero, a sparse file of gigabytes, a line without end,
# an unreadable file, an empty binary file or FIFO) ends at once with exit 3
# naming the file.
source "$(dirname "$0")/lib.sh"
BATCH="$(cd "$BUILD_DIR" && pwd)/veldraskonit-batch"
cd "$E2E_WORK"
cat >card.conf <<'CONF'
adapter = standard
speed = instant
state = state
socket1 = 27C256 chip.bin
CONF
batch() { timeout 20 "$BATCH" "$@" --type 27C256 --sim card.conf; }

# An image of the first 256 bytes, programmed from standard input.
head -c 256 /dev/urandom >image.bin
batch program --end 0xFF --file - --format bin <image.bin >program.out 2>&1 || fail "program from stdin: $(cat program.out)"
# Read to standard output: the image alone on stdout, the result on stderr.
batch read --end 0xFF --file - --format bin >read.bin 2>read.err || fail "read to stdout: $(cat read.err)"
cmp -s read.bin image.bin || fail "stdout holds $(wc -c <read.bin) other bytes"
grep -qF "socket 1: passed" read.err || fail "the read's result: $(cat read.err)"
# /dev/stdout into a pipe: the link stays, the bytes arrive.
batch read --end 0xFF --file /dev/stdout --format bin 2>/dev/null | cmp -s - image.bin || fail "/dev/stdout into a pipe"
[ -L /dev/stdout ] || fail "/dev/stdout is no longer a link"
# Verify and the can-take check from standard input.
batch verify --end 0xFF --file - --format bin <image.bin >verify.out 2>&1 || fail "verify from stdin: $(cat verify.out)"
batch blank --end 0xFF --can-take - --format bin <image.bin >take.out 2>&1 || fail "can-take from stdin: $(cat take.out)"
# A read into "-" has no name to tell its format by.
set +e
batch read --file - >dash.out 2>&1
status=$?
set -e
[ "$status" = 2 ] && grep -qF 'standard output ("-") needs --format' dash.out || fail "- without --format: $status $(cat dash.out)"

# A FIFO with a reader gets the image; without one the job ends at once.
mkfifo out.fifo
cat out.fifo >from.fifo &
reader=$!
# The job opens the FIFO without waiting: the reader must be in its open of
# the FIFO (the kernel waits there for a writer) first, or a loaded machine
# makes this the case without a reader.
reader_waits() { [[ "$(cat "/proc/$reader/wchan" 2>/dev/null)" == wait_for_partner ]]; }
for _ in $(seq 1 200); do
  reader_waits && break
  sleep 0.05
done
reader_waits || { kill "$reader"; fail "the FIFO's reader never came to open it"; }
# A reader left waiting for a writer would hold the test open until its timeout.
batch read --end 0xFF --file out.fifo --format bin >/dev/null 2>&1 || { kill "$reader"; fail "read into a FIFO with a reader"; }
wait "$reader"
cmp -s from.fifo image.bin || fail "the FIFO's reader got $(wc -c <from.fifo) other bytes"
set +e
batch read --end 0xFF --file out.fifo --format bin >nofifo.out 2>&1
status=$?
set -e
[ "$status" = 3 ] && grep -qF "out.fifo: cannot be written" nofifo.out || fail "FIFO without reader: $status $(cat nofifo.out)"
[ -p out.fifo ] || fail "the FIFO was replaced"

# Bad inputs for each reader of the batch program.
mkdir dir.bin dir.hex dir.s19
# A FIFO named on the command line waits for its writer; one that writes
# nothing leaves it empty.
mkfifo fifo.bin
for ext in bin hex s19; do
  ln -s /dev/zero "zero.$ext"
  : >"empty.$ext"
  truncate -s 6G "sparse.$ext"
  head -c 8388608 /dev/zero | tr '\0' 'S' >"line.$ext"
  printf 'data' >"secret.$ext"
  chmod 0 "secret.$ext"
done
# As root every file is readable; nobody cannot read the unreadable ones.
as_user=()
if [ "$(id -u)" = 0 ]; then
  chmod 755 "$E2E_WORK"
  chmod -R a+rwX state 2>/dev/null || true
  as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
fi
expect_refused() { # FILE WHAT...
  local file=$1 status
  shift
  set +e
  out=$("${as_user[@]}" timeout 20 "$BATCH" verify --type 27C256 --sim card.conf --file "$file" 2>&1)
  status=$?
  set -e
  [ "$status" = 3 ] || fail "$file: exit $status: $out"
  grep -qF "$file" <<<"$out" || fail "$file: the message does not name it: $out"
  for what in "$@"; do grep -qF "$what" <<<"$out" || fail "$file: no \"$what\" in: $out"; done
}
expect_refused empty.bin "the file is empty"
timeout 20 sh -c 'sleep 0.3; : >fifo.bin' &
expect_refused fifo.bin "the file is empty"
for ext in bin hex s19; do
  expect_refused "dir.$ext" "is a directory"
  expect_refused "sparse.$ext"
  expect_refused "line.$ext"
  expect_refused "secret.$ext"
  expect_refused "zero.$ext"
done
expect_refused sparse.bin "do not fit into the buffer"
expect_refused zero.bin "bytes that fit into the buffer"
expect_refused line.hex "line 1: line too long"
expect_refused sparse.hex "larger than any image file"

# The GAL adapter: a JEDEC fuse file through standard output and input, and
# the same bad inputs for the fuse-file reader.
cat >gal.conf <<'CONF'
adapter = gal
speed = instant
state = state
socket1 = GAL16V8 gal.gal
CONF
gal() { "${as_user[@]}" timeout 20 "$BATCH" "$@" --sim gal.conf; }
gal read --type GAL16V8 --file - --format jedec >read.jed 2>gal.err || fail "GAL read to stdout: $(cat gal.err)"
grep -qF 'QF2194' read.jed || fail "no fuse file on stdout: $(head -c 200 read.jed)"
gal verify --file - --format jedec <read.jed >gal.out 2>&1 || fail "GAL verify from stdin: $(cat gal.out)"
grep -qF "socket 1: passed" gal.out || fail "GAL verify from stdin said: $(cat gal.out)"
mkdir dir.jed
mkfifo fifo.jed
ln -s /dev/zero zero.jed
truncate -s 6G sparse.jed
head -c 8388608 /dev/zero | tr '\0' 'L' >line.jed
printf '\002*QF2194*\003' >secret.jed
chmod 0 secret.jed
expect_gal_refused() { # FILE WHAT
  local status
  set +e
  out=$(gal verify --file "$1" 2>&1)
  status=$?
  set -e
  [ "$status" = 3 ] && grep -qF "$1: $2" <<<"$out" || fail "$1: exit $status: $out"
}
expect_gal_refused dir.jed "cannot be opened (is a directory)"
timeout 20 sh -c 'sleep 0.3; : >fifo.jed' &
expect_gal_refused fifo.jed "holds no fuse data"
expect_gal_refused zero.jed "larger than any fuse file"
expect_gal_refused sparse.jed "larger than any fuse file"
expect_gal_refused line.jed "larger than any fuse file"
expect_gal_refused secret.jed "cannot be opened"
