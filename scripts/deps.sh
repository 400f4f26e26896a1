# Sourced by the other scripts: makes sure the Debian packages that the build,
# the tests and the application need are installed.
# As root the missing packages are installed with apt-get; otherwise the script
# prints the one command that installs them and stops. Packages named as
# arguments of keltra_ensure_packages are needed as well (scripts/package).
keltra_packages=(
  cmake g++ make pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins qt6-translations-l10n libgl-dev
  libgtest-dev libcsv-dev
  xvfb xauth xdotool poppler-utils
  fonts-wqy-microhei
  python3 ccache lld ninja-build
  desktop-file-utils appstream shared-mime-info man-db file
)

keltra_ensure_packages() {
  local missing=()
  local p
  for p in "${keltra_packages[@]}" "$@"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$p")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -eq 0 ]; then
    echo "Installing missing Debian packages: ${missing[*]}" >&2
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq >&2 || return 1
    apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2 || return 1
  else
    echo "Missing Debian packages. Install them with:" >&2
    echo "  sudo apt-get install -y ${missing[*]}" >&2
    return 1
  fi
}
