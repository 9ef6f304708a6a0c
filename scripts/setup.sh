# Sourced by run.sh and test.sh: makes sure the Debian packages are there,
# then configures and builds build/ (and, with VK_SETUP_ASAN=1, build-asan/).
# chromium: the yield report's page is checked in headless Chromium.
# file: cpack's DEB generator reads the binaries' library dependencies with it;
# a minimal Debian system lacks it.
vk_packages=(cmake ninja-build g++ pkg-config libncurses-dev libgtest-dev libgmock-dev libbenchmark-dev tmux srecord groff-base procps dpkg-dev fakeroot file postgresql libpq-dev chromium)

vk_missing=()
for p in "${vk_packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || vk_missing+=("$p")
done
if ((${#vk_missing[@]})); then
  if [ "$(id -u)" = 0 ]; then
    apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${vk_missing[@]}"
  elif command -v sudo >/dev/null && sudo -n true 2>/dev/null; then
    sudo apt-get update -qq && sudo DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${vk_missing[@]}"
  else
    echo "Es fehlen Pakete. Bitte installieren mit:" >&2
    echo "  sudo apt-get install ${vk_missing[*]}" >&2
    exit 1
  fi
fi

vk_jobs=$(nproc 2>/dev/null || echo 2)
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVK_WERROR=ON >/dev/null
cmake --build build -j "$vk_jobs"
if [ "${VK_SETUP_ASAN:-0}" = 1 ]; then
  cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVK_SANITIZE=ON -DVK_BUILD_BENCH=OFF -DVK_WERROR=ON >/dev/null
  cmake --build build-asan -j "$vk_jobs"
fi
