#!/usr/bin/env bash
# Runs yra-recovery-gui against the simulated backup daemon and polkit on a
# private bus, on the demo machine (scripts/demo): installs what is missing,
# builds into build-demo/, starts the bus and the simulators and then the
# program. Without a display it runs under Xvfb, saves a screenshot of the
# window after start-up to build-demo/yra-recovery-gui.png and ends;
# with one it runs until the window is closed.
#
#   scripts/demo.sh --classic
#
# does the same with the classic window (yra-classic-preview, which the
# program itself never opens) on the classic demo machine
# (scripts/demo/classic) and the daemon's classic demo scenario; its
# screenshot is build-demo/yra-classic-window.png.
set -euo pipefail

top=$(cd "$(dirname "$0")/.." && pwd)
build=${YRA_DEMO_BUILD_DIR:-$top/build-demo}
jobs=${YRA_JOBS:-$(nproc)}

inside=false
shot=false
classic=false
for argument in "$@"; do
    case "$argument" in
    --inside) inside=true ;;
    --screenshot) shot=true ;;
    --classic) classic=true ;;
    *) echo "usage: $0 [--classic]" >&2; exit 2 ;;
    esac
done

if $classic; then
    program=$build/src/yra-recovery-gui/preview/yra-classic-preview
    program_target=yra-classic-preview
    machine=$top/scripts/demo/classic
    scenario=$top/sim/daemon/classic-demo-scenario.json
    screenshot=$build/yra-classic-window.png
    mode=--classic
else
    program=$build/src/yra-recovery-gui/yra-recovery-gui
    program_target=yra-recovery-gui
    machine=$top/scripts/demo
    scenario=$top/sim/daemon/demo-scenario.json
    screenshot=$build/yra-recovery-gui.png
    mode=
fi

if ! $inside; then
    "$top/scripts/setup.sh"
    cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DYRA_BUILD_TESTS=OFF -DYRA_BUILD_BENCH=OFF >/dev/null
    cmake --build "$build" --parallel "$jobs" \
        --target "$program_target" yra-daemon-sim yra-polkit-sim release_translations
    if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
        exec xvfb-run -a -s "-screen 0 1280x800x24" "$0" --inside --screenshot $mode
    fi
    exec "$0" --inside $mode
fi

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
cp -r "$machine/root" "$work/root"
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
export PATH="$machine/bin:$PATH"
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

"$build/sim/daemon/yra-daemon-sim" --bus system --script "$scenario" &
pids+=($!)
"$build/sim/polkit/yra-polkit-sim" --bus system --script "$top/scripts/demo/polkit-grant-all.json" &
pids+=($!)
wait_for_name com.corvel.yrarecovery
wait_for_name org.freedesktop.PolicyKit1

if ! $shot; then
    "$program"
    exit 0
fi

"$program" &
pids+=($!)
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
