# "cpack -G DEB" builds one package with both binaries, the default type
# files, both manual pages and the batch completion, with its library
# dependencies, that lintian passes without an error or a warning; unpacked,
# its batch program finds its own type files.
source "$(dirname "$0")/lib.sh"
SRC=$(cd "$(dirname "$0")/../.." && pwd)
BUILD=$(cd "$BUILD_DIR" && pwd)

command -v dpkg-deb >/dev/null || fail "dpkg-deb is missing (scripts/setup.sh installs dpkg-dev)"
(cd "$E2E_WORK" && cpack -G DEB --config "$BUILD/CPackConfig.cmake" -B "$E2E_WORK/out" \
  >"$E2E_WORK/cpack.txt" 2>&1) || fail "cpack: $(cat "$E2E_WORK/cpack.txt")"
deb=$(ls "$E2E_WORK"/out/veldraskonit_*.deb 2>/dev/null | head -1)
[[ -s $deb ]] || fail "no package built: $(cat "$E2E_WORK/cpack.txt")"

contents=$(dpkg-deb -c "$deb" | awk '{ print $NF }')
for f in ./usr/bin/veldraskonit ./usr/bin/veldraskonit-batch \
  ./usr/share/veldraskonit/types/EPROM08B.TYP ./usr/share/veldraskonit/types/EPROM16B.TYP \
  ./usr/share/veldraskonit/types/GAL.TYP ./usr/share/man/man1/veldraskonit.1.gz \
  ./usr/share/man/man1/veldraskonit-batch.1.gz ./usr/share/bash-completion/completions/veldraskonit-batch \
  ./usr/share/doc/veldraskonit/copyright ./usr/share/doc/veldraskonit/changelog.gz; do
  grep -qxF "$f" <<<"$contents" || fail "the package lacks $f"
done
depends=$(dpkg-deb -f "$deb" Depends)
# Every shared library the two programs load is declared (the C++ runtime only
# when it is not linked in).
libs=(libc6 libncursesw6 libpq5)
if readelf -d "$BUILD/veldraskonit" "$BUILD/veldraskonit-batch" | grep -q 'NEEDED.*libstdc++'; then
  libs+=(libstdc++6)
fi
for lib in "${libs[@]}"; do
  [[ $depends == *"$lib "* || $depends == *"$lib," || $depends == *"$lib" ]] || fail "Depends lacks $lib: $depends"
done
[[ $(dpkg-deb -f "$deb" Version) == "$("$BUILD/veldraskonit-batch" --version | cut -d' ' -f2)" ]] ||
  fail "the package's version is not the program's"

# Debian's own check of the package. Where it is missing and the test runs as
# root (CI), it is installed for this test alone.
if ! command -v lintian >/dev/null && [ "$(id -u)" = 0 ] && command -v apt-get >/dev/null; then
  (apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq lintian) >"$E2E_WORK/apt.txt" 2>&1 ||
    fail "lintian could not be installed: $(tail -3 "$E2E_WORK/apt.txt")"
fi
command -v lintian >/dev/null || fail "lintian is missing (apt-get install lintian)"
lintian --no-cfg "$deb" >"$E2E_WORK/lintian.txt" 2>&1 || true
if grep -E '^[EW]: ' "$E2E_WORK/lintian.txt" >&2; then fail "lintian finds errors or warnings in the package"; fi

root="$E2E_WORK/root"
dpkg-deb -x "$deb" "$root" || fail "dpkg-deb -x"
cmp -s "$root/usr/share/bash-completion/completions/veldraskonit-batch" "$SRC/data/completion/veldraskonit-batch" ||
  fail "the packaged completion is not the project's"
mkdir "$E2E_WORK/job"
listing=$(cd "$E2E_WORK/job" && "$root/usr/bin/veldraskonit-batch" types 27C256) || fail "the packaged program fails"
[[ $listing == *"$root/usr/share/veldraskonit/types/EPROM08B.TYP (standard and gang adapter):"* ]] ||
  fail "the packaged program does not find its type files: $listing"
(cd "$E2E_WORK/job" && "$root/usr/bin/veldraskonit-batch" blank --type 27C256 --end 0xFF >/dev/null) ||
  fail "the packaged program cannot blank-test on the virtual card"
echo "package complete"
