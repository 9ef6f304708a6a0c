# The yield report as a supervisor sees it: a page made by the batch program
# from a job log, opened in headless Chromium. The page
# loads without a console message, its summary shows the figures this script
# counted itself while making the log, every chart has its bars, and a
# screenshot is kept in the build tree's test-artifacts folder. The page
# reads the same with scripts off because it has none and its policy allows
# none (headless Chromium itself needs scripts on to dump or shoot a page).
source "$(dirname "$0")/lib.sh"
BATCH="$(cd "$BUILD_DIR" && pwd)/veldraskonit-batch"
ARTIFACTS="$(cd "$BUILD_DIR" && pwd)/test-artifacts"
cd "$E2E_WORK"

browser=$(command -v chromium || command -v chromium-browser || true)
if [ -z "$browser" ]; then
  echo "SKIP: no chromium on PATH (scripts/setup.sh installs Debian's chromium)"
  exit 77
fi

# 60 jobs on three stations and two lots, gang jobs of one to four sockets,
# every fifth chip failing, serial numbers counting up per lot, and two lines
# that are no records (one cut off, one of another program). The counts go
# to counts.txt as the lines are made.
awk -v out=jobs.log 'BEGIN {
  serial["L-A"] = 100; serial["L-B"] = 700
  for (i = 0; i < 60; i++) {
    lot = (i % 2 == 0) ? "L-A" : "L-B"; host = "station-" (i % 3); n = 1 + i % 4
    results = ""; all = 1
    for (s = 1; s <= n; s++) {
      passed = ((i * 7 + s) % 5 != 0); chips++; if (passed) ok++; else all = 0
      results = results (s > 1 ? "," : "") "{\"socket\":" s ",\"passed\":" (passed ? "true" : "false") \
        ",\"message\":\"" (passed ? "Eprom fertig programmiert" : "Programmierung fehlerhaft!") \
        "\",\"detail\":\"\",\"serial\":" serial[lot]++ "}"
    }
    printf "{\"logVersion\":1,\"time\":\"2027-01-02T%02d:%02d:00Z\",\"host\":\"%s\",\"command\":\"program\",\"type\":\"27C256\",\"adapter\":\"gang\",\"lot\":\"%s\",\"operator\":\"op\",\"result\":\"%s\",\"exitCode\":%d,\"socketResults\":[%s]}\n", \
      8 + int(i / 20), (i * 3) % 60, host, lot, all ? "passed" : "failed", all ? 0 : 1, results > out
    if (i == 10) print "{\"logVersion\":1,\"time\":\"2027-01-02T09:00:00Z\",\"host\":\"sta" > out
    if (i == 40) print "{\"hello\":\"world\"}" > out
  }
  printf "jobs %d\nchips %d\npassed %d\nfailed %d\nskipped 2\n", 60, chips, ok, chips - ok > "counts.txt"
}'

"$BATCH" report --log jobs.log --html report.html --json report.json >report.out 2>&1 ||
  fail "the report: $(cat report.out)"
grep -qiF '<script' report.html && fail "the page holds a script"
grep -qF "content=\"default-src 'none'; style-src 'unsafe-inline'\"" report.html || fail "the page lacks its policy"
want=$(awk '$1 != "skipped" { printf "%s%s: %s", (n++ ? ", " : ""), $1, $2 }' counts.txt)
grep -qF "$want, yield: " report.out || fail "the figures line: $(cat report.out), not $want"

flags=(--headless --disable-gpu --disable-quic --no-first-run --disable-background-networking
  --disable-component-update --disable-sync --user-data-dir="$E2E_WORK/profile"
  --enable-logging=stderr --v=0 --window-size=900,2600)
[ "$(id -u)" = 0 ] && flags+=(--no-sandbox)
timeout 60 "$browser" "${flags[@]}" --dump-dom "file://$E2E_WORK/report.html" >dom.html 2>browser.err ||
  fail "chromium could not show the page: $(tail -5 browser.err)"
if grep -F ':CONSOLE' browser.err >console.txt; then
  fail "the page wrote to the browser's console: $(cat console.txt)"
fi

# The summary in the DOM as the browser built it.
while read -r figure want; do
  got=$(grep -o "data-figure=\"$figure\">[^<]*<" dom.html | head -1 | sed 's/.*>\(.*\)</\1/')
  [ "$got" = "$want" ] || fail "summary $figure: the page shows '$got', the log has $want"
done <counts.txt

# Every chart has bars: each <svg> of the page holds at least one.
charts=0
while IFS= read -r chart; do
  charts=$((charts + 1))
  grep -qF 'class="bar"' <<<"$chart" || fail "chart $charts has no bars: ${chart:0:200}"
done < <(tr -d '\n' <dom.html | sed 's#<svg#\n<svg#g' | grep '^<svg[^>]*class="chart"' | sed 's#</svg>.*##')
[ "$charts" -ge 6 ] || fail "the page has $charts charts, not one for each of lots, types, stations, sockets, commands, failures and time"

mkdir -p "$ARTIFACTS"
timeout 60 "$browser" "${flags[@]}" --screenshot="$ARTIFACTS/yield-report.png" "file://$E2E_WORK/report.html" \
  >/dev/null 2>>browser.err || fail "no screenshot: $(tail -5 browser.err)"
[ "$(head -c 4 "$ARTIFACTS/yield-report.png" | od -An -tx1 | tr -d ' ')" = 89504e47 ] || fail "the screenshot is no PNG"
echo "ok (screenshot: $ARTIFACTS/yield-report.png)"
