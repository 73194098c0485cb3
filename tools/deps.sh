# Installs the Debian packages the build and the tests need, when any is missing. Sourced by
# run.sh and test.sh.

SK_PACKAGES=(cmake ninja-build g++ pkg-config ccache libsqlite3-dev libzip-dev libfmt-dev libcli11-dev
  nlohmann-json3-dev libssl-dev qt6-base-dev libqt6svg6 qt6-charts-dev libqt6opengl6-dev qt6-svg-dev libgl-dev libgtest-dev libbenchmark-dev iso-codes
  xvfb xauth poppler-utils zip)

sk_install_missing() {
  local missing=()
  for p in "${SK_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# Configures (once) and builds the given build folder with the given extra CMake options.
sk_build() {
  local dir="$1"; shift
  if [ ! -f "$dir/build.ninja" ]; then
    cmake -S . -B "$dir" -G Ninja "$@"
  fi
  cmake --build "$dir" --parallel "$(nproc)"
}
