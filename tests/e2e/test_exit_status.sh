# Exit statuses without a screen: --help prints the options and ends with 0;
# a start that cannot go on (no terminal, no port access, a virtual card file
# it cannot read) says why on one line and ends with 1. A normal end with Quit
# is 0 (the other end-to-end tests wait for "[exit 0]").
source "$(dirname "$0")/lib.sh"

# status expected, the words the output must hold, then the command's environment and arguments.
check_status() {
  local expected=$1 words=$2; shift 2
  local status=0
  env "$@" </dev/null >"$E2E_WORK/out" 2>&1 || status=$?
  [[ $status == "$expected" ]] || fail "$*: exit status $status, expected $expected; output: $(cat "$E2E_WORK/out")"
  grep -qF -- "$words" "$E2E_WORK/out" || fail "$*: output lacks \"$words\": $(cat "$E2E_WORK/out")"
}

check_status 0 "Aufruf: veldraskonit [Option ...]" "$BIN" --help
for option in "A<Adresse>" "S<Adresse>" "L<Datei>" "T<Typ>" "Z " "--help" VELDRASKONIT_CARD VELDRASKONIT_SIM; do
  grep -qF -- "$option" "$E2E_WORK/out" || fail "--help does not name $option"
done
# Help comes before any check of the other arguments and touches no card.
check_status 0 "Aufruf:" VELDRASKONIT_CARD=bogus "$BIN" X1 --help

check_status 1 "Kein Terminal" "$BIN"
check_status 1 "ist unbekannt" VELDRASKONIT_CARD=bogus "$BIN"
# This machine grants no port access: the backend says what is missing.
check_status 1 "" VELDRASKONIT_CARD=port "$BIN"
[[ -s "$E2E_WORK/out" ]] || fail "no message without port access"
printf 'adapter = standard\nsocket1 = 27C999\n' >"$E2E_WORK/broken.conf"
check_status 1 "broken.conf, Zeile 2" VELDRASKONIT_SIM="$E2E_WORK/broken.conf" "$BIN"
