#!/usr/bin/env bash
# Runs yra-recovery-gui against the simulated backup daemon and polkit on a
# private bus, on the demo machine (scripts/demo): installs what is missing,
# builds into build-demo/, starts the bus and the simulators and then the
# program. Without a display it runs under Xvfb, saves a screenshot of the
# window after start-up to build-demo/yra-recovery-gui.png and ends;
# with one it runs until the window is closed.
set -euo pipefail

top=$(cd "$(dirname "$0")/.." && pwd)
build=${YRA_DEMO_BUILD_DIR:-$top/build-demo}
jobs=${YRA_JOBS:-$(nproc)}
screenshot=$build/yra-recovery-gui.png

if [ "${1:-}" != "--inside" ]; then
    "$top/scripts/setup.sh"
    cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DYRA_BUILD_TESTS=OFF -DYRA_BUILD_BENCH=OFF >/dev/null
    cmake --build "$build" --parallel "$jobs" \
        --target yra-recovery-gui yra-daemon-sim yra-polkit-sim release_translations
    if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
        exec xvfb-run -a -s "-screen 0 1280x800x24" "$0" --inside --screenshot
    fi
    exec "$0" --inside
fi
shot=false
[ "${2:-}" = "--screenshot" ] && shot=true

work=$(mktemp -d "${TMPDIR:-/tmp}/yra-demo.XXXXXX")
pids=()
bus_pid=""
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
    if [ -n "$bus_pid" ]; then kill "$bus_pid" 2>/dev/null || true; fi
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# The demo machine's fixed files, and the program's catalogues where it
# looks for them.
cp -r "$top/scripts/demo/root" "$work/root"
mkdir -p "$work/root/usr/share/yra-recovery/translations/gui" "$work/runtime"
chmod 700 "$work/runtime"
cp "$build"/src/yra-recovery-gui/*.qm "$work/root/usr/share/yra-recovery/translations/gui/" 2>/dev/null || true

{ read -r bus_address; read -r bus_pid; } < <(
    dbus-daemon --config-file="$top/tests/harness/bus.conf" --address="unix:path=$work/bus" \
        --fork --print-address=1 --print-pid=1)
export DBUS_SYSTEM_BUS_ADDRESS="$bus_address"
export DBUS_SESSION_BUS_ADDRESS="$bus_address"
export XDG_RUNTIME_DIR="$work/runtime"
export YRA_SYSROOT="$work/root"
# The application icon from the checkout's icon theme folder.
export XDG_DATA_DIRS="$top/resources:${XDG_DATA_DIRS:-/usr/local/share:/usr/share}"
# The demo machine's own tools (the immutable-system control tool) come first.
export PATH="$top/scripts/demo/bin:$PATH"
unset YRA_TEST_DIALOG_ANSWERS QT_QPA_PLATFORM

# Waits until @p name is on the bus (a simulator takes its name last).
wait_for_name() {
    for _ in $(seq 100); do
        if dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
                org.freedesktop.DBus.NameHasOwner "string:$1" 2>/dev/null | grep -q 'boolean true'; then
            return 0
        fi
        sleep 0.1
    done
    echo "demo: $1 did not come up" >&2
    return 1
}

"$build/sim/daemon/yra-daemon-sim" --bus system --script "$top/sim/daemon/demo-scenario.json" &
pids+=($!)
"$build/sim/polkit/yra-polkit-sim" --bus system --script "$top/scripts/demo/polkit-grant-all.json" &
pids+=($!)
wait_for_name com.corvel.yrarecovery
wait_for_name org.freedesktop.PolicyKit1

if ! $shot; then
    "$build/src/yra-recovery-gui/yra-recovery-gui"
    exit 0
fi

"$build/src/yra-recovery-gui/yra-recovery-gui" &
program=$!
pids+=("$program")
# The window maps as soon as it is shown; module set-up follows on the
# first turn of its event loop. Give both a moment before the picture.
window=""
for _ in $(seq 100); do
    window=$(xwininfo -root -tree 2>/dev/null | awk '/ 984x650\+/ {print $1; exit}')
    [ -n "$window" ] && break
    sleep 0.1
done
if [ -z "$window" ]; then
    echo "demo: the window did not appear" >&2
    exit 1
fi
sleep 2
import -window "$window" "$screenshot"
echo "demo: screenshot of the window saved to $screenshot"
