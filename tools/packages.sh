# Installs the Debian packages the build needs, only those that are missing.
# Sourced by the run and test scripts.
strandelia_install_packages() {
  local wanted=(cmake make g++ pkg-config libicu-dev libgtest-dev libgmock-dev libbenchmark-dev qt6-base-dev
    libhts-dev libbigwig-dev zlib1g-dev libcairo2-dev fonts-dejavu-core libxml2-dev
    scdoc librsvg2-bin bash-completion "$@")
  local missing=()
  local p
  for p in "${wanted[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo=sudo
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
  fi
}
