# Shared by scripts/run and scripts/test: install what the build and the tests need.
# Sourced, not run.

# What building the program and its package needs (scripts/package installs only these) ...
TAMBRIL_BUILD_PACKAGES=(cmake ninja-build g++ make pkg-config qt6-base-dev libpulse-dev libxkbcommon-dev libsndfile1-dev
  libopus-dev libogg-dev libsqlite3-dev qt6-charts-dev libqt6opengl6-dev dpkg-dev file)
# ... and what running it, the tests, the benchmarks and the fuzzers add.
TAMBRIL_PACKAGES=("${TAMBRIL_BUILD_PACKAGES[@]}"
  libgtest-dev libbenchmark-dev qt6-translations-l10n fonts-ipafont-gothic
  xvfb xauth pulseaudio pulseaudio-utils poppler-utils xdotool locales stress-ng
  python3 desktop-file-utils appstream man-db x11-apps x11-utils openbox
  clang libclang-rt-14-dev sqlite3 cw
  ibus ibus-mozc mozc-server dbus-daemon)

# Lists the packages of the given list name (default TAMBRIL_PACKAGES) that are not installed.
tambril_missing_packages() {
  local -n wanted=${1:-TAMBRIL_PACKAGES}
  local p missing=()
  for p in "${wanted[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  echo "${missing[@]}"
}

# Installs what is missing of the given list name (default TAMBRIL_PACKAGES).
tambril_install_packages() {
  local missing
  missing=$(tambril_missing_packages "${1:-TAMBRIL_PACKAGES}")
  [ -z "$missing" ] && return 0
  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
      sudo=(sudo)
    else
      echo "Missing packages. Run this once, then try again:"
      echo "  sudo apt-get update && sudo apt-get install -y --no-install-recommends $missing"
      return 1
    fi
  fi
  echo "Installing: $missing"
  "${sudo[@]}" apt-get update -qq || true
  # shellcheck disable=SC2086
  if ! DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y --no-install-recommends $missing; then
    echo "Could not install the packages. Run this once, then try again:"
    echo "  sudo apt-get update && sudo apt-get install -y --no-install-recommends $missing"
    return 1
  fi
}

tambril_jobs() { nproc 2>/dev/null || echo 2; }

# A tree configured from now on builds with Ninja: its compiles start as soon as what they need is
# there, not when the libraries before them are linked. A tree made before keeps its generator.
if command -v ninja >/dev/null 2>&1; then
  export CMAKE_GENERATOR=${CMAKE_GENERATOR:-Ninja}
fi
