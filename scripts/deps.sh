# Debian packages the build, the tests and the benchmarks need.
TAMSEL_PACKAGES=(build-essential cmake ninja-build ccache pkg-config googletest libgtest-dev
  libgmock-dev libbenchmark-dev libsdl2-dev libsdl2-mixer-dev libfreetype-dev libjpeg-dev
  libpng-dev libx11-dev libxmu-dev libxtst-dev xvfb xauth fonts-dejavu-core fonts-dejavu-extra libpixman-1-dev libcairo2-dev
  libfribidi-dev libpango1.0-dev libexpat1-dev adwaita-icon-theme libsndfile1-dev clang clang-format libclang-rt-14-dev xdotool)

tamsel_install_deps() {
  local missing=()
  local p
  for p in "${TAMSEL_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -q >/dev/null || true
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q "${missing[@]}" >/dev/null
}
