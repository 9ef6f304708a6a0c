# The bash completion of the batch program, run under bash as the shell runs
# it: commands, each command's options, --type from the type files (the start
# directory's first), --format and --adapter values, file names.
source "$(dirname "$0")/lib.sh"
SRC=$(cd "$(dirname "$0")/../.." && pwd)

COMPLETION="$SRC/data/completion/veldraskonit-batch"
BATCH="$(cd "$BUILD_DIR" && pwd)/veldraskonit-batch"

# complete WORD... : the words the completion offers for the last one.
complete_line() {
  (
    cd "$E2E_WORK" || exit 1
    # shellcheck disable=SC1090
    source "$COMPLETION"
    COMP_WORDS=("$@")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    _veldraskonit_batch "$BATCH" "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
    printf '%s\n' "${COMPREPLY[@]}" | sort | tr '\n' ' '
  )
}

expect() {
  local want=$1
  shift
  local got
  got=$(complete_line "$@")
  [[ $got == "$want" ]] || fail "completing \"$*\": got \"$got\", want \"$want\""
}

expect "blank " veldraskonit-batch bl
expect "info " veldraskonit-batch i
expect "--help --version " veldraskonit-batch --
expect "--can-take --card " veldraskonit-batch blank --ca
expect "--adapter " veldraskonit-batch types --ad
expect "ihex " veldraskonit-batch read --format i
# "=" as bash breaks the words, and unbroken.
expect "srec " veldraskonit-batch read --format = s
expect "srec " veldraskonit-batch read --format=s
expect "16bit " veldraskonit-batch types --adapter 1
expect "27C010 27C020 " veldraskonit-batch program --type 27C0
expect "27C1024 27C210 " veldraskonit-batch info --adapter 16bit 27C
expect "GAL20V8 GAL20V8A " veldraskonit-batch read --type GAL2
# Types and values in any letter case, as the program takes them.
expect "27C010 27C020 " veldraskonit-batch program --type 27c0
expect "GAL20V8 GAL20V8A " veldraskonit-batch info gal2
expect "ihex " veldraskonit-batch read --format I
expect "gal gang " veldraskonit-batch types --adapter=G

# A type file in the start directory is the one the completion offers: its
# first record alone.
head -c 50 "$(dirname "$BATCH")/types/EPROM16B.TYP" >"$E2E_WORK/EPROM16B.TYP"
expect "27C1024 " veldraskonit-batch info --adapter 16bit 27C
rm "$E2E_WORK/EPROM16B.TYP"

touch "$E2E_WORK/rom.hex" "$E2E_WORK/rom.bin"
expect "rom.bin rom.hex " veldraskonit-batch program --file ro
echo "completion works"
