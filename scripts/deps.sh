# Installs the Debian packages Tavex needs to build and test, when missing.
# Sourced by run.sh and test.sh.
TAVEX_PACKAGES=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev libgl-dev libxcb1-dev
  libgtest-dev libgmock-dev
  libcurl4-openssl-dev
  python3 python3-pyftpdlib poppler-utils xvfb xauth
  openbox x11-utils xdotool
  clang clang-format
  adwaita-icon-theme
)

tavex_install_packages() {
  local missing=()
  local package
  for package in "${TAVEX_PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$package")
    fi
  done
  if [ ${#missing[@]} -eq 0 ]; then
    return 0
  fi
  if [ "$(id -u)" -ne 0 ]; then
    echo "Tavex needs these Debian packages: ${missing[*]}" >&2
    echo "Run this script as root, or install them first with:" >&2
    echo "  sudo apt-get install ${missing[*]}" >&2
    exit 1
  fi
  echo "Installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# TAVEX_WERROR=ON in the environment fails the build on any warning (CI).
tavex_build() {
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DTAVEX_WERROR="${TAVEX_WERROR:-OFF}" "$@"
  cmake --build build
}

# Every test, as ./test.sh runs them: offscreen windows, one CTest job per
# core this process may use.
tavex_run_tests() {
  (
    export QT_QPA_PLATFORM=offscreen
    cd build || return 1
    ctest --output-on-failure -j "$(nproc)" --timeout 600 "$@"
  )
}
