# "cmake --install" puts the console, the default type files and the manual
# pages under the prefix; the installed console, started in a directory
# without type files, finds the installed defaults.
source "$(dirname "$0")/lib.sh"

prefix="$E2E_WORK/prefix"
cmake --install "$BUILD_DIR" --prefix "$prefix" >/dev/null || fail "cmake --install"
for f in bin/veldraskonit share/veldraskonit/types/EPROM08B.TYP share/veldraskonit/types/EPROM16B.TYP \
  share/veldraskonit/types/GAL.TYP share/man/man1/veldraskonit.1.gz share/bash-completion/completions/veldraskonit-batch; do
  [[ -s "$prefix/$f" ]] || fail "not installed: $f"
done
cmp -s "$prefix/share/veldraskonit/types/GAL.TYP" "$BUILD_DIR/types/GAL.TYP" || fail "installed GAL.TYP differs from the built one"

BIN="$prefix/bin/veldraskonit"
start_console T27C256
wait_for "27C256      Intel       32K x 8 CMOS"
send M-x
wait_for "[exit 0]"
[[ -z $(find "$E2E_WORK" -maxdepth 1 -iname '*.TYP') ]] || fail "a type file was written into the start directory"
