# Names the screen can show only in part: a Latin-1 name (not UTF-8) given on
# the command line, a name with "€" chosen in the file list, listed with a mark
# for each character, loaded, edited and saved back under its own bytes.
source "$(dirname "$0")/lib.sh"

cat >"$E2E_WORK/card.conf" <<'CONF'
adapter = standard
speed = instant
CONF
mkdir "$E2E_WORK/names"
printf 'LATIN-1!' >"$E2E_WORK/names/caf"$'\xe9'".bin"
printf 'EURO-UTF' >"$E2E_WORK/names/euro€.bin"

E2E_ENV="VELDRASKONIT_SIM='$E2E_WORK/card.conf'" start_console '"$(printf "Lnames/caf\\351.bin")"'
wait_for "00000   4C 41 54 49 4E 2D 31 21"
wait_for " Datei: names/caf■.bin"

send F1
wait_for "Daten laden $E2E_WORK/"
send C-y "names/" Enter
wait_for "caf■.bin"
wait_for "euro■.bin"
send M-d Down
wait_for " euro■.bin    8 "
send Enter
wait_for "00000   45 55 52 4F 2D 55 54 46"
wait_for " Datei: $E2E_WORK/names/euro■.bin"

send M-e
wait_for "Adresse  Checksumme"
send 4 1 M-q
wait_for "00000   41 55 52 4F"
send F2
wait_for "Daten speichern"
send Enter
wait_for "Soll vorhandene Datei überschrieben"
send M-j
for _ in $(seq 1 100); do [[ "$(cat "$E2E_WORK/names/euro€.bin")" == AURO* ]] && break; sleep 0.05; done
[[ "$(cat "$E2E_WORK/names/euro€.bin")" == "AURO-UTF" ]] || fail "saved: $(cat "$E2E_WORK/names/euro€.bin")"
[[ "$(cat "$E2E_WORK/names/caf"$'\xe9'".bin")" == "LATIN-1!" ]] || fail "the other file changed"
[[ "$(ls "$E2E_WORK/names" | wc -l)" == 2 ]] || fail "another file appeared: $(ls "$E2E_WORK/names")"
send M-x
wait_for "[exit 0]"
