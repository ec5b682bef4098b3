# shellcheck shell=bash
# Sourced by scripts/test, scripts/fuzz and scripts/play: the Debian packages
# that building, testing, fuzzing and playing Glomper need, and the step that
# installs the missing ones.

GLOMPER_PACKAGES=(
    cmake g++ make
    clang-14 clang libclang-rt-14-dev
    libgtest-dev googletest libgmock-dev libbenchmark-dev
    libsdl2-dev libfreetype-dev fonts-dejavu-core
    xvfb xauth xdotool x11-apps imagemagick
)

# Installs whatever of GLOMPER_PACKAGES is missing. apt-get's package lists
# are fetched only when something is missing, so that a machine with
# everything in place starts at once. Without root, prints the line to run
# and fails.
glomper_install_missing() {
    local missing=()
    local package
    for package in "${GLOMPER_PACKAGES[@]}"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$package")
        fi
    done
    if [ "${#missing[@]}" -eq 0 ]; then
        return 0
    fi
    if [ "$(id -u)" -ne 0 ]; then
        echo "Missing packages. Install them as root with:" >&2
        echo "  sudo apt-get update && sudo apt-get install -y --no-install-recommends ${missing[*]}" >&2
        return 1
    fi
    echo "Installing ${missing[*]}" >&2
    export DEBIAN_FRONTEND=noninteractive
    apt-get update
    apt-get install -y --no-install-recommends "${missing[@]}"
}
