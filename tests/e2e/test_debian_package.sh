# "cpack -G DEB" builds one package with both binaries, the default type
# files, both manual pages and the batch completion, with its library
# dependencies; unpacked, its batch program finds its own type files.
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
  ./usr/share/veldraskonit/types/GAL.TYP ./usr/share/man/man1/veldraskonit.1 \
  ./usr/share/man/man1/veldraskonit-batch.1 ./usr/share/bash-completion/completions/veldraskonit-batch; do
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
