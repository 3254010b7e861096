# Sourced by run.sh and test.sh: the Debian packages that Vorlan needs, and how to get the missing ones.

packages=(
    g++ cmake ninja-build
    qt6-base-dev qt6-qpa-plugins fonts-liberation
    xvfb xauth xdotool imagemagick poppler-utils
    libgtest-dev libgmock-dev clang-format
)

# install_packages [PACKAGE...]: installs whatever is missing of the list above and of the arguments.
install_packages() {
    if ! command -v dpkg-query >/dev/null; then
        echo "This is no Debian system; assuming the equivalents of: ${packages[*]} $*" >&2
        return
    fi

    local package missing=() sudo=()
    for package in "${packages[@]}" "$@"; do
        [[ $(dpkg-query -W -f '${db:Status-Status}' "$package" 2>/dev/null) == installed ]] ||
            missing+=("$package")
    done
    ((${#missing[@]})) || return 0

    ((EUID == 0)) || sudo=(sudo)
    echo "Installing ${missing[*]}"
    "${sudo[@]}" apt-get update -qq
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive \
        apt-get install -y -qq --no-install-recommends "${missing[@]}"
}
