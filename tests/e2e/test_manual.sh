# The manual pages: they format without a single warning, they are installed
# with the binaries and the default type files (which the installed program
# finds), and they describe every option, sub-command, exit code, environment
# variable and card backend that the programs themselves know.
set -euo pipefail

BUILD_DIR=$(cd "${1:?build directory}" && pwd)
SRC=$(cd "$(dirname "$0")/../.." && pwd)
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
export LC_ALL=C.UTF-8
# Failures are counted in a file, so that a check inside a command
# substitution counts too.
fail() {
  echo "FAIL: $*" >&2
  echo "$*" >>"$WORK/failures"
}

# Formats a page as plain text, one very long line per paragraph where the
# width allows; anything on stderr is a warning and counts as an error.
render() {
  local page=$1 out=$2
  if command -v man >/dev/null; then
    MANWIDTH=250 MAN_KEEP_FORMATTING= man --warnings=w,all -E UTF-8 -l "$page" >"$out" 2>"$WORK/warnings"
  else
    # HY=0: the page macros would hyphenate despite the page's .nh.
    groff -man -Tutf8 -ww -rLL=250n -rHY=0 -P-cbou "$page" >"$out" 2>"$WORK/warnings"
  fi
  if [ -s "$WORK/warnings" ]; then
    fail "$(basename "$page") formats with warnings:"
    cat "$WORK/warnings" >&2
  fi
  [ -s "$out" ] || fail "$(basename "$page") formats to nothing"
  # The typesetter's own check, which sees characters the terminal output passes.
  groff -man -ww -z "$page" 2>"$WORK/warnings"
  if [ -s "$WORK/warnings" ]; then
    fail "$(basename "$page") has warnings under groff -man -ww -z:"
    cat "$WORK/warnings" >&2
  fi
}

# A list of words grepped from the sources or the help texts; a list that
# comes out empty means the grep no longer finds what it looks for, and the
# loop over it would check nothing.
found() {
  local what=$1 list=$2
  [ -n "$list" ] || fail "no $what found"
  printf '%s\n' "$list"
}

# A tag of an indented list: the word at the start of a line.
has_tag() { grep -qE -- "^ +$2([ ,]|$)" "$1"; }
# An option letter with the name of its value, alone or before the gap that
# precedes its text (so that a line beginning "Zu ..." is no Z option).
has_letter() { grep -qE -- "^ +$2[a-z]*( {2,}|$)" "$1"; }
# Text anywhere, with line breaks and runs of blanks as single blanks.
has_text() { tr -s ' \n' '  ' <"$1" | grep -qF -- "$2"; }

console="$WORK/veldraskonit.txt"
batch="$WORK/veldraskonit-batch.txt"
render "$SRC/man/veldraskonit.1" "$console"
render "$SRC/man/veldraskonit-batch.1" "$batch"

# The console: the letters its command line takes, with their messages.
letters=$(found "option letters in the command line" "$(grep -oE "case '[A-Z]':" "$SRC/src/shell/command_line.cpp" | cut -c7)")
for letter in $letters; do
  has_letter "$console" "$letter" || fail "veldraskonit(1) has no entry for option $letter"
done
while IFS= read -r message; do
  has_text "$console" "$message" || fail "veldraskonit(1) lacks the message \"$message\""
done < <(found "messages of the command line" "$(grep -ohE 'Cp437\("[^"]*!"\)' "$SRC/src/shell/command_line.cpp" \
  "$SRC/src/shell/console_main.cpp" | sed -E 's/^Cp437\("(.*)"\)$/\1/')")

# Every environment variable of the program, and every card backend.
for var in $(found "environment variables" "$(grep -rhoE 'VELDRASKONIT_[A-Z]+' "$SRC/src" | sort -u)"); do
  has_tag "$console" "$var" || fail "veldraskonit(1) has no entry for $var"
done
for backend in $(found "card backends" "$(grep -oE 'name == "[a-z]+"' "$SRC/src/card/card_backend.cpp" | cut -d'"' -f2 | sort -u)"); do
  has_tag "$console" "$backend" || fail "veldraskonit(1) has no entry for the backend $backend"
done
for file in $(found "type file names" "$(grep -rhoE '"[A-Z0-9]+\.TYP"' "$SRC/src/chips" | tr -d '"' | sort -u)"); do
  has_tag "$console" "$file" || fail "veldraskonit(1) has no entry for the type file $file"
done

# The virtual card's file: every key, adapter, speed and fault kind it reads.
config_src="$SRC/src/sim/card_config.cpp"
keys=$(found "keys in the virtual card's configuration reader" "$(grep -oE 'key == "[a-z]+"' "$config_src" | cut -d'"' -f2 | sort -u)")
for key in $keys socketN; do
  has_tag "$console" "$key" || fail "veldraskonit(1) has no entry for the virtual card's key $key"
done
for word in $(found "adapter names" "$(grep -oE '\{"[a-z0-9]+", AdapterKind' "$config_src" | cut -d'"' -f2)") \
  $(found "speeds" "$(grep -oE 'word != "[a-z]+"' "$config_src" | cut -d'"' -f2)") \
  $(found "fault kinds" "$(grep -oE '\(notErased[A-Za-z, ]*\)' "$config_src" | tr -d '(),')") \
  $(found "the gang socket fault" "$(grep -oE '\\"gangSocketFails\\"' "$config_src" | head -1 | tr -d '\\"')"); do
  has_text "$console" "$word" || fail "veldraskonit(1) does not name \"$word\" of the virtual card's file"
done

# The batch program: what its --help texts name.
BATCH="$BUILD_DIR/veldraskonit-batch"
general=$("$BATCH" --help)
commands=$(found "sub-commands in veldraskonit-batch --help" "$(sed -nE 's/^(usage:| +) veldraskonit-batch ([a-z|]+)( .*)?$/\2/p' <<<"$general" | tr '|' ' ')")
helps="$general"
for command in $commands; do
  has_tag "$batch" "$command" || fail "veldraskonit-batch(1) has no entry for the command $command"
  helps+=$'\n'$("$BATCH" "$command" --help)
done
for option in $(found "options in the --help texts" "$(grep -oE -- '--[a-z][a-z-]*' <<<"$helps" | sort -u)"); do
  has_tag "$batch" "$option" || fail "veldraskonit-batch(1) has no entry for $option"
done
codes=$(found "exit codes in veldraskonit-batch --help" "$(tr '\n' ' ' <<<"$helps" | grep -oE 'Exit codes:[^.]*' | head -1 | grep -oE '[0-9]+')")
for code in $codes; do
  has_tag "$batch" "$code" || fail "veldraskonit-batch(1) has no entry for exit code $code"
done
for var in $(found "environment variables of the batch program" "$(grep -rhoE 'VELDRASKONIT_[A-Z]+' "$SRC/src/batch" "$SRC/src/card" | sort -u)"); do
  has_tag "$batch" "$var" || fail "veldraskonit-batch(1) has no entry for $var"
done

# Both pages are installed beside the binaries and the default type files.
PREFIX="$WORK/prefix"
cmake --install "$BUILD_DIR" --prefix "$PREFIX" >/dev/null
for page in veldraskonit.1 veldraskonit-batch.1; do
  gzip -dc "$PREFIX/share/man/man1/$page.gz" 2>/dev/null | cmp -s "$SRC/man/$page" - ||
    fail "$page is not installed compressed to share/man/man1"
done
for program in veldraskonit veldraskonit-batch; do
  [ -x "$PREFIX/bin/$program" ] || fail "$program is not installed to bin"
done
for file in EPROM08B.TYP EPROM16B.TYP GAL.TYP; do
  cmp -s "$BUILD_DIR/types/$file" "$PREFIX/share/veldraskonit/types/$file" ||
    fail "$file is not installed to share/veldraskonit/types"
done

# The installed program finds the type file of each family there, run from a
# directory that holds none.
mkdir "$WORK/job"
while read -r adapter type command; do
  printf 'speed = instant\nstate = state-%s\nadapter = %s\n' "$adapter" "$adapter" >"$WORK/job/$adapter.cfg"
  out=$(cd "$WORK/job" && env -u VELDRASKONIT_CARD -u VELDRASKONIT_TRACE \
    "$PREFIX/bin/veldraskonit-batch" "$command" --type "$type" --sim "$adapter.cfg" 2>&1) ||
    fail "installed veldraskonit-batch $command --type $type on the $adapter adapter: $out"
  grep -qx "socket 1: passed" <<<"$out" || fail "installed veldraskonit-batch $command --type $type: $out"
done <<'JOBS'
standard 27C256 blank
16bit 27C1024 blank
gal GAL16V8 read
JOBS
if ls "$WORK/job" | grep -qi '\.typ$'; then fail "the installed program wrote a type file into its directory"; fi

[ ! -s "$WORK/failures" ] || exit 1
echo "manual pages complete"
