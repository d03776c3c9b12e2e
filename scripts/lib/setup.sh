# Sourced by every script: installs the Debian packages of the groups a script needs that are
# missing, e.g. `skarrow_install_missing game window`.
# shellcheck shell=bash

# game: building and running the game. web: building the page (Emscripten runs under Node, and
# terser minifies the page's own script) and serving it. package: the Debian package and its
# checker; the page's archive. browser: driving the page in headless Chromium (puppeteer-core
# comes from npm). window: the game in a real window under Xvfb, driven and looked at from
# outside. test: the unit tests (the page's under Node, the class header's count in Python), the
# fuzzers (clang's libFuzzer), the unpacked package's validators and PostgreSQL's server (the
# board's tests start a cluster of their own). bench: the benchmark library, and XTest for the
# key-to-pixel prober. board: the board server's HTTP library (with the headers of what Debian
# built it with), JSON, SQLite and PostgreSQL's client.
declare -A SKARROW_PACKAGE_GROUPS=(
  [game]="cmake make g++ pkg-config libsdl2-dev libpng-dev"
  [web]="cmake make emscripten nodejs node-terser python3"
  [package]="dpkg-dev file lintian zip"
  [browser]="chromium nodejs npm"
  [window]="libx11-dev xvfb xdotool x11-utils imagemagick openbox"
  [test]="libgtest-dev nodejs clang libclang-rt-14-dev desktop-file-utils appstream unzip python3 postgresql"
  [bench]="libbenchmark-dev libxtst-dev"
  [board]="libcpp-httplib-dev libssl-dev zlib1g-dev libbrotli-dev nlohmann-json3-dev libsqlite3-dev libpq-dev"
)

# The packages of the named groups, each once, in the order the groups name them.
skarrow_packages() {
  local group p seen=" "
  for group in "$@"; do
    if [ -z "${SKARROW_PACKAGE_GROUPS[$group]+set}" ]; then
      echo "no package group '$group'" >&2
      return 1
    fi
    for p in ${SKARROW_PACKAGE_GROUPS[$group]}; do
      case "$seen" in *" $p "*) continue ;; esac
      seen+="$p "
      echo "$p"
    done
  done
}

# Installed, or provided by an installed package (another build of nodejs carries its own npm).
# The lists are read whole before they are searched: a grep -q that stops at the first match
# would end the writers of the pipe early, and under pipefail that reads as "missing".
skarrow_have_package() {
  local status provides
  status=$(dpkg-query -W -f='${Status}' "$1" 2>/dev/null) || true
  case "$status" in *"install ok installed"*) return 0 ;; esac
  provides=$(dpkg-query -W -f='${Status}|${Provides}\n' 2>/dev/null |
    sed -n 's/^install ok installed|//p' | tr ',' '\n' | sed 's/ *(.*//; s/^ *//') || true
  grep -qx -- "$1" <<<"$provides"
}

# skarrow_install_missing GROUP...: the missing packages of those groups.
skarrow_install_missing() {
  local missing=() p packages
  packages=$(skarrow_packages "$@") || return 1
  for p in $packages; do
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
