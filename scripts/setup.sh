# Shared by scripts/run and scripts/test: install what the build and the tests need.
# Sourced, not run.

TAMBRIL_PACKAGES=(cmake g++ make pkg-config qt6-base-dev libpulse-dev libxkbcommon-dev libsndfile1-dev libopus-dev libogg-dev
  libgtest-dev libbenchmark-dev qt6-translations-l10n fonts-ipafont-gothic
  xvfb xauth pulseaudio pulseaudio-utils poppler-utils xdotool locales stress-ng
  python3 dpkg-dev file desktop-file-utils appstream man-db x11-apps x11-utils openbox
  clang libclang-rt-14-dev libsqlite3-dev sqlite3 qt6-charts-dev libqt6opengl6-dev
  ibus ibus-mozc mozc-server dbus-daemon)

tambril_missing_packages() {
  local p missing=()
  for p in "${TAMBRIL_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  echo "${missing[@]}"
}

tambril_install_packages() {
  local missing
  missing=$(tambril_missing_packages)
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
