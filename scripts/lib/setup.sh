# Sourced by scripts/play, scripts/test and scripts/bench: installs the Debian packages that are
# missing.
# shellcheck shell=bash

SKARROW_PACKAGES=(
  cmake make g++ pkg-config
  libsdl2-dev libpng-dev libx11-dev
  libgtest-dev libbenchmark-dev
  xvfb xdotool x11-utils imagemagick openbox
  clang libclang-rt-14-dev
  dpkg-dev file lintian desktop-file-utils appstream zip unzip
  emscripten chromium nodejs npm python3
)

# Installed, or provided by an installed package (another build of nodejs carries its own npm).
skarrow_have_package() {
  dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed' && return 0
  dpkg-query -W -f='${Status}|${Provides}\n' 2>/dev/null |
    grep '^install ok installed|' | cut -d'|' -f2 | tr ',' '\n' | sed 's/ *(.*//; s/^ *//' |
    grep -qx "$1"
}

skarrow_install_missing() {
  local missing=() p
  for p in "${SKARROW_PACKAGES[@]}"; do
    skarrow_have_package "$p" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# SKARROW_JOBS overrides the job count, e.g. SKARROW_JOBS=2 to time a small CI machine.
skarrow_jobs() {
  if [ -n "${SKARROW_JOBS:-}" ]; then
    echo "$SKARROW_JOBS"
  else
    nproc 2>/dev/null || echo 2
  fi
}
