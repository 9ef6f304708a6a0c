# The privileges on the real card's path, on the emulated bus (which grants
# ioperm and /dev/port only to a caller holding CAP_SYS_RAWIO, as the kernel
# does):
# - started as root under sudo (SUDO_UID/SUDO_GID of an ordinary user), the
#   batch program takes the port access and the card's lock in /run/lock as
#   root, then opens every file of the user's as that user without any
#   capability left, and still drives the card (port and devport);
# - a second program on the same base is refused, naming the first one's pid;
# - a copy of the program given cap_sys_rawio by setcap, started by the
#   ordinary user, does the same job; the copy without it is refused;
# - the supervisor refuses to start a program when its filter cannot be
#   installed.
# Needs root (it makes a throwaway user when there is no ordinary one).
source "$(dirname "$0")/bus_lib.sh"
[[ $(id -u) == 0 ]] || skip "the privilege drop needs root"

BASE=2F0
LOCK=/run/lock/veldraskonit-card-0x$BASE.lock
made_user=""
user=$(getent passwd | awk -F: '$3 >= 1000 && $3 < 60000 { print $1; exit }')
if [[ -z "$user" ]]; then
  made_user="vk-bus-$$"
  useradd --no-create-home --shell /usr/sbin/nologin "$made_user" || skip "no ordinary user, and none can be made"
  user=$made_user
fi
privilege_cleanup() {
  [[ -n "$made_user" ]] && userdel "$made_user" 2>/dev/null
  e2e_cleanup
}
trap privilege_cleanup EXIT
uid=$(id -u "$user")
gid=$(id -g "$user")

# A directory of the user's with an image and the card's configuration.
user_dir() {
  local dir=$1
  mkdir -p "$dir"
  printf 'adapter = standard\nstate = state\nbase = 0x%s\nsocket1 = 27C256\n' "$BASE" >"$dir/card.conf"
  printf '\x00\x11\x22\x33\x44\x55\x66\x77\x88\x99\xAA\xBB\xCC\xDD\xEE\xFF' >"$dir/a16.bin"
  chown -R "$uid:$gid" "$dir"
}

# The lines of the log that open files below dir.
opens_below() { grep -E "^[0-9]+ open $1/" "$2" || true; }

for backend in port devport; do
  dir="$BUS_WORK/sudo-$backend"
  user_dir "$dir"
  status=0
  (cd "$dir" && SUDO_UID=$uid SUDO_GID=$gid "$SUPERVISOR" --lock-dir "$BUS_LOCKS" --card card.conf --log bus.log -- \
    "$BATCH" program --type 27C256 --end 0xF --file "$dir/a16.bin" --log "$dir/jobs.log" \
    --card "$backend" --base "0x$BASE") >"$dir/out" 2>&1 || status=$?
  [[ $status == 0 ]] || fail "$backend under sudo: exit $status: $(cat "$dir/out")"
  grep -qF "socket 1: passed" "$dir/out" || fail "$backend under sudo: $(cat "$dir/out")"
  log="$dir/bus.log"
  if [[ $backend == port ]]; then
    access=$(grep -nE '^[0-9]+ ioperm 0x200 248 on granted$' "$log" | cut -d: -f1 | head -1)
  else
    access=$(grep -nE '^[0-9]+ open /dev/port uid=0 rawio devport$' "$log" | cut -d: -f1 | head -1)
  fi
  [[ -n "$access" ]] || fail "$backend under sudo: the port access was not taken as root: $(grep -v ' in \| out ' "$log")"
  locked=$(grep -nE "^[0-9]+ open $LOCK uid=0 rawio\$" "$log" | cut -d: -f1 | head -1)
  [[ -n "$locked" ]] || fail "$backend under sudo: the lock was not opened as root: $(grep -F "$LOCK" "$log")"
  lock_file="$BUS_LOCKS/${LOCK##*/}"
  grep -q ' lock-dir not bound' "$log" && lock_file=$LOCK
  [[ $(stat -c %u "$lock_file") == 0 ]] || fail "$backend under sudo: the lock file was not made by root"
  first_user=$(grep -nE "^[0-9]+ open .* uid=$uid( |\$)" "$log" | cut -d: -f1 | head -1)
  [[ -n "$first_user" ]] && ((access < locked && locked < first_user)) ||
    fail "$backend under sudo: not port access, lock, then the user: $access $locked ${first_user:-none}"
  # Every file of the user's, the image read and the job log written.
  [[ $(opens_below "$dir" "$log" | wc -l) -ge 2 ]] || fail "$backend under sudo: the user's files were not opened"
  if opens_below "$dir" "$log" | grep -vE " uid=$uid\$"; then
    fail "$backend under sudo: a file of the user's was opened as root or with a capability"
  fi
  [[ $(stat -c %u "$dir/jobs.log") == "$uid" ]] || fail "$backend under sudo: the job log belongs to $(stat -c %U "$dir/jobs.log")"
  grep -qE '^[0-9]+ out 0x2F5 0xA8$' "$log" || fail "$backend under sudo: the card was never powered for programming"
  echo "$backend under sudo: port access and lock as root, then $user"
done

# One program per card: a long pass holds the card at the base.
dir="$BUS_WORK/holder"
user_dir "$dir"
head -c 1024 /dev/zero >"$dir/zeros.bin"
(cd "$dir" && SUDO_UID=$uid SUDO_GID=$gid exec "$SUPERVISOR" --lock-dir "$BUS_LOCKS" --card card.conf --log bus.log -- \
  "$BATCH" program --type 27C256 --end 0x3FF --file zeros.bin --card port --base "0x$BASE") >"$dir/out" 2>&1 &
holder_supervisor=$!
wait_for_line "$dir/bus.log" '^[0-9]+ out 0x2F5 0xA8$'
holder=$(traced_program "$holder_supervisor")
second="$BUS_WORK/second"
user_dir "$second"
status=0
(cd "$second" && SUDO_UID=$uid SUDO_GID=$gid "$SUPERVISOR" --lock-dir "$BUS_LOCKS" --card card.conf -- \
  "$BATCH" blank --type 27C256 --end 0xF --card port --base "0x$BASE") >"$second/out" 2>&1 || status=$?
kill -TERM "$holder"
wait "$holder_supervisor" || true
[[ $status == 3 ]] || fail "the second program ended with $status: $(cat "$second/out")"
grep -qF "Prozess $holder benutzt" "$second/out" || fail "the second program did not name $holder: $(cat "$second/out")"
echo "second program refused, naming $holder"

# A copy given the capability, started by the ordinary user (the supervisor
# becomes that user before execve, so that the file capability takes effect).
caps="$BUS_WORK/caps"
mkdir -p "$caps/with" "$caps/without"
for copy in with without; do
  cp "$BATCH" "$caps/$copy/veldraskonit-batch"
  cp -r "$BUILD_DIR/types" "$caps/$copy/"
done
chmod -R a+rX "$caps"
if ! setcap cap_sys_rawio+ep "$caps/with/veldraskonit-batch" 2>"$caps/setcap.err" ||
  ! getcap "$caps/with/veldraskonit-batch" | grep cap_sys_rawio >/dev/null; then
  echo "SKIP (capabilities): this file system cannot carry them: $(cat "$caps/setcap.err")"
else
  for copy in with without; do
    dir="$BUS_WORK/setcap-$copy"
    user_dir "$dir"
    status=0
    (cd "$dir" && "$SUPERVISOR" --lock-dir "$BUS_LOCKS" --user "$uid:$gid" --card card.conf --log bus.log -- \
      "$caps/$copy/veldraskonit-batch" program --type 27C256 --end 0xF --file a16.bin \
      --card port --base "0x$BASE") >"$dir/out" 2>&1 || status=$?
    if [[ $copy == with ]]; then
      [[ $status == 0 ]] || fail "setcap copy: exit $status: $(cat "$dir/out")"
      grep -qE '^[0-9]+ ioperm 0x200 248 on granted$' "$dir/bus.log" || fail "setcap copy: ioperm not granted"
      if opens_below "$dir" "$dir/bus.log" | grep -vE " uid=$uid\$"; then
        fail "setcap copy: the capability was kept when the user's files were opened"
      fi
    else
      [[ $status == 3 ]] || fail "copy without the capability: exit $status: $(cat "$dir/out")"
      grep -qF "CAP_SYS_RAWIO" "$dir/out" || fail "copy without the capability: $(cat "$dir/out")"
    fi
  done
  echo "setcap copy run by $user drives the card; the copy without the capability is refused"
fi

# The filter cannot be installed (an ordinary user may not without
# no_new_privs, which --user leaves off): the program never runs.
status=0
setpriv --reuid="$uid" --regid="$gid" --clear-groups \
  "$SUPERVISOR" --user "$uid:$gid" -- /bin/sh -c "echo ran >'$BUS_WORK/ran'" >"$BUS_WORK/refused" 2>&1 || status=$?
[[ $status == 125 ]] || fail "the supervisor without its filter ended with $status: $(cat "$BUS_WORK/refused")"
[[ ! -e "$BUS_WORK/ran" ]] || fail "the program ran without the filter"
grep -qF "seccomp filter" "$BUS_WORK/refused" || fail "the refusal said: $(cat "$BUS_WORK/refused")"
echo "no filter, no program"
