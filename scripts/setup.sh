#!/usr/bin/env bash
# Installs what a fresh Debian 12 machine lacks to build, test and run the
# project. Does nothing when everything is already there.
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config clang libclang-rt-14-dev lld
    qt6-base-dev qt6-base-dev-tools qt6-svg-dev qt6-tools-dev qt6-tools-dev-tools
    qt6-l10n-tools qt6-qpa-plugins libgl-dev
    libselinux1-dev libpolkit-gobject-1-dev polkitd libnss-wrapper libxml2-utils
    dbus dbus-daemon rsync squashfs-tools udev locales util-linux-locales
    xvfb xauth x11-apps x11-utils imagemagick fonts-dejavu-core fonts-wqy-microhei libxcb1-dev
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

if [ ${#missing[@]} -gt 0 ]; then
    echo "setup: installing ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    $SUDO apt-get update -qq
    $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# The real-machine test runs lscpu and rsync as on a Chinese and a German
# desktop; a language whose locale is not generated falls back to English
# and the test could not tell a reader that lost its fixed locale.
languages=(zh_CN.UTF-8 de_DE.UTF-8)
generated=$(locale -a 2>/dev/null)
absent=()
for language in "${languages[@]}"; do
    # locale -a names zh_CN.UTF-8 as zh_CN.utf8.
    if ! grep -qx "${language%%.*}.utf8" <<<"$generated"; then
        absent+=("$language")
    fi
done

if [ ${#absent[@]} -gt 0 ]; then
    echo "setup: generating the locales ${absent[*]}"
    for language in "${absent[@]}"; do
        if ! grep -qsx "$language UTF-8" /etc/locale.gen; then
            echo "$language UTF-8" | $SUDO tee -a /etc/locale.gen >/dev/null
        fi
    done
    $SUDO locale-gen --keep-existing >/dev/null
fi
