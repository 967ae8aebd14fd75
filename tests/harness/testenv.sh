#!/usr/bin/env bash
# Runs one test in the environment every test of this project gets: a private
# dbus-daemon that serves as both the system and the session bus, its own
# HOME and XDG_RUNTIME_DIR, no display, UTC and a UTF-8 locale.
#
#   testenv.sh <program> [arguments...]
#
# The bus and the temporary directories are removed when the test ends.
set -u

here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/yra-test.XXXXXX")
mkdir -p "$work/home" "$work/runtime"
chmod 700 "$work/runtime"

bus_pid=""
cleanup() {
    if [ -n "$bus_pid" ]; then kill "$bus_pid" 2>/dev/null; fi
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

{ read -r bus_address; read -r bus_pid; } < <(
    dbus-daemon --config-file="$here/bus.conf" --address="unix:path=$work/bus" \
        --fork --print-address=1 --print-pid=1)
if [ -z "${bus_address:-}" ]; then
    echo "testenv: the private dbus-daemon did not start" >&2
    exit 1
fi

export DBUS_SYSTEM_BUS_ADDRESS="$bus_address"
export DBUS_SESSION_BUS_ADDRESS="$bus_address"
export HOME="$work/home"
export XDG_RUNTIME_DIR="$work/runtime"
export XDG_CONFIG_HOME="$work/home/.config"
export XDG_CACHE_HOME="$work/home/.cache"
export XDG_DATA_HOME="$work/home/.local/share"
export QT_QPA_PLATFORM=offscreen
export TZ=UTC
export LANG=C.UTF-8
export LC_ALL=C.UTF-8
export YRA_TEST_WORKDIR="$work"
unset DISPLAY WAYLAND_DISPLAY YRA_SYSROOT

"$@"
exit $?
