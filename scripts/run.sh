#!/usr/bin/env bash
# Usage: scripts/run.sh [options]
# Sets up this machine, builds Kestrelview and the EOS Utility stand-in for Windows, and runs
# both under Wine: the stand-in shows a bird feeder where a bird visits now and then, and
# Kestrelview comes up connected to it, in "Shoot with camera" mode at 1/4 sec, and is armed
# as soon as it is Ready. Runs on the current display, or on a virtual one (Xvfb) when DISPLAY
# is not set; a screenshot of the Windows desktop is written every few seconds to
# build/run-screenshots (named by time). Ctrl+C ends everything.
#
# The programs run in a Wine prefix of their own (build/run/wineprefix, one 1600x1000 Windows
# desktop); the settings are preset there on every start.
#
# Options:
#   --scene-file PATH      scene of the stand-in (default tools/eos-utility-standin/scenes/bird-feeder.txt)
#   --picture WxH          live picture size of the stand-in (default 800x530)
#   --seconds N            end after N seconds (default: run until Ctrl+C)
#   --standin-log PATH     the stand-in's CSV event log (default build/run/standin-log.csv)
#   --prefix DIR           Wine prefix (default build/run/wineprefix)
#   --desktop WxH          size of the Windows desktop of a new prefix (default 1600x1000)
#   --screenshots DIR      folder of the screenshots, "none" for none (default build/run-screenshots)
#   --screenshot-every S   seconds between screenshots (default 5)
#   --noise N              sensor noise of the stand-in's picture in grey levels (default 0)
#   --threshold F          Kestrelview's motion threshold as a fraction (default 0.001, i.e. 0.1 %)
#   --setting NAME=VALUE   also preset this string setting (repeatable; later ones win), e.g.
#                          --setting 'FormMain.ModeComboBox=Save live view picture and shoot'
#   --windows-build DIR    run the programs of this Windows build (default build/windows)
#   --interval TEXT        Kestrelview's monitor interval as the list shows it (default "1/4 sec")
#   --camera-pictures      the stand-in also writes the camera's pictures into C:\EOS pictures
#                          after each press, and Kestrelview checks them there
#   --no-build             use what is built
set -euo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$repo"

scene_file=$repo/tools/eos-utility-standin/scenes/bird-feeder.txt
picture=800x530
seconds=""
standin_log=$repo/build/run/standin-log.csv
prefix=$repo/build/run/wineprefix
desktop=1600x1000
screenshots=$repo/build/run-screenshots
screenshot_every=5
noise=0
threshold=0.001
extra_settings=()
bin=$repo/build/windows
interval="1/4 sec"
build=yes
camera_pictures=no
while (($#)); do
  case $1 in
    --scene-file) scene_file=$(realpath "$2"); shift ;;
    --picture) picture=$2; shift ;;
    --seconds) seconds=$2; shift ;;
    --standin-log) standin_log=$(realpath -m "$2"); shift ;;
    --prefix) prefix=$(realpath -m "$2"); shift ;;
    --desktop) desktop=$2; shift ;;
    --screenshots) screenshots=$2; [[ $2 == none ]] || screenshots=$(realpath -m "$2"); shift ;;
    --screenshot-every) screenshot_every=$2; shift ;;
    --noise) noise=$2; shift ;;
    --threshold) threshold=$2; shift ;;
    --setting) [[ $2 == *=* ]] || { echo "run.sh: --setting wants NAME=VALUE" >&2; exit 2; }; extra_settings+=("$2"); shift ;;
    --windows-build) bin=$(realpath -m "$2"); shift ;;
    --interval) interval=$2; shift ;;
    --no-build) build=no ;;
    --camera-pictures) camera_pictures=yes ;;
    -h | --help) sed -n '2,/^set -euo/p' "$0" | sed '$d; s/^# \{0,1\}//'; exit 0 ;;
    *) echo "run.sh: unknown option '$1' (see --help)" >&2; exit 2 ;;
  esac
  shift
done
[[ $picture =~ ^([0-9]+)x([0-9]+)$ ]] || { echo "run.sh: --picture wants WxH" >&2; exit 2; }
picture_w=${BASH_REMATCH[1]} picture_h=${BASH_REMATCH[2]}
[[ $desktop =~ ^([0-9]+)x([0-9]+)$ ]] || { echo "run.sh: --desktop wants WxH" >&2; exit 2; }
desktop_w=${BASH_REMATCH[1]} desktop_h=${BASH_REMATCH[2]}
[[ -z $seconds || $seconds =~ ^[0-9]+$ ]] || { echo "run.sh: --seconds wants a number" >&2; exit 2; }
[[ $threshold =~ ^0?\.[0-9]+$ ]] || { echo "run.sh: --threshold wants a fraction like 0.002" >&2; exit 2; }
[[ -f $scene_file ]] || { echo "run.sh: no scene file $scene_file" >&2; exit 2; }

if [[ $build == yes ]]; then
  scripts/install-deps.sh
  scripts/build.sh windows -- --target kestrelview eos-utility-standin kestrelview-arm
fi
kestrelview=$bin/app/win32/kestrelview.exe
standin=$bin/tools/eos-utility-standin/eos-utility-standin.exe
arm=$bin/tools/kestrelview-arm/kestrelview-arm.exe
for program in "$kestrelview" "$standin" "$arm"; do
  [[ -f $program ]] || { echo "run.sh: $program is not built" >&2; exit 1; }
done

# shellcheck source=scripts/virtual-display.sh
source "$repo/scripts/virtual-display.sh"
screenshot_pid=""
wine_started=""
clean_up() {
  trap - INT TERM EXIT
  [[ -n $screenshot_pid ]] && kill "$screenshot_pid" 2>/dev/null
  if [[ -n $wine_started ]]; then
    echo "run.sh: ending the programs" >&2
    wineserver -k 2>/dev/null || true
  fi
  stop_xvfb
}
trap clean_up EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

[[ -n ${DISPLAY:-} ]] || start_xvfb

export WINEPREFIX=$prefix
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
export LC_ALL=${LC_ALL:-C.UTF-8}
new_prefix=no
[[ -f $prefix/.kv-ready ]] || new_prefix=yes
scripts/wine-prefix.sh "$prefix"
wine_started=yes
wineserver -p
if [[ $new_prefix == yes && $desktop != 1600x1000 ]]; then
  wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /t REG_SZ /d "$desktop" /f >/dev/null
fi

# Window layout: the live view in the top-left corner, the remote control right of it, and
# Kestrelview below the remote control, so that nothing covers the live picture.
live_outer_w=$((picture_w + 30))
right_x=$((live_outer_w + 10))
main_top=250
main_w=$((desktop_w - right_x))
main_h=$((desktop_h - main_top - 40))  # room for the desktop's task bar
((main_w >= 560 && main_h >= 400)) || {
  echo "run.sh: a ${picture} picture leaves too little room on a ${desktop_w}x${desktop_h} desktop" >&2
  exit 2
}

# Settings, as the program stores them (strings for controls, numbers for window geometry).
hex() { printf 'dword:%08x' "$1"; }
settings=$(mktemp --suffix=.reg)
cat >"$settings" <<EOF
REGEDIT4

[HKEY_CURRENT_USER\\Software\\Quorvick\\Kestrelview]
"ParamsFormEosUtility.RemoteControlWindowTitleEdit"="EOS 500D"
"ParamsFormEosUtility.LiveViewWindowTitleEdit"="Remote Live View window"
"ParamsFormEosUtility.MovieRecordButtonWindowTitleEdit"="Remote Live View window"
"FormMain.ModeComboBox"="Shoot with camera"
"FormMain.MonitorIntervallComboBox"="$interval"
"MotionThresholdValue"="$threshold"
"ParamsFormShooting.BeforeTriggerIdlePauseMaskEdit"="0"
"ParamsFormShooting.TriggerButtonPressDownTimeEdit"="100"
"ParamsFormShooting.AfterTriggerIdlePauseEdit"="0"
"ParamsFormShooting.MaxExposuresPerRunMaskEdit"="999"
"FormMain.WindowState"=$(hex 0)
"FormMain.Visible"=$(hex 1)
"FormMain.Left"=$(hex "$right_x")
"FormMain.Top"=$(hex "$main_top")
"FormMain.Width"=$(hex "$main_w")
"FormMain.Height"=$(hex "$main_h")
EOF
reg_string() { local text=${1//\\/\\\\}; printf '"%s"' "${text//\"/\\\"}"; }
camera_folder=""
[[ $camera_pictures == yes ]] && camera_folder='C:\EOS pictures'
for setting in "ParamsFormShooting.CameraPicturesFolderEdit=$camera_folder" "${extra_settings[@]}"; do
  printf '%s=%s\n' "$(reg_string "${setting%%=*}")" "$(reg_string "${setting#*=}")" >>"$settings"
done
wine regedit /S "$(winepath -w "$settings")" 2>/dev/null
rm -f "$settings"

standin_camera=()
if [[ $camera_pictures == yes ]]; then
  mkdir -p "$prefix/drive_c/EOS pictures"
  standin_camera=(--camera-pictures 'C:\EOS pictures')
fi

mkdir -p "$(dirname "$standin_log")"
rm -f "$standin_log"
run_log=$(dirname "$standin_log")/programs.log
: >"$run_log"
wine "$standin" --scene-file "$(winepath -w "$scene_file")" --picture "$picture" --noise "$noise" --shot-interval 0 \
  --live-view-pos 0,0 --remote-pos "$right_x,0" --log "$(winepath -w "$standin_log")" "${standin_camera[@]}" >>"$run_log" 2>&1 &
disown  # ended by wineserver -k, without a job report
sleep 2
wine "$kestrelview" >>"$run_log" 2>&1 &
disown
echo "run.sh: EOS Utility stand-in and Kestrelview started on $DISPLAY (output: $run_log)" >&2

take_screenshots() {
  mkdir -p "$screenshots"
  while true; do
    local window
    # The Windows desktop's own X window when there is one, else the whole screen.
    window=$(xwininfo -root -tree 2>/dev/null | awk '/Wine desktop/ {print $1; exit}')
    import -silent -window "${window:-root}" "$screenshots/$(date +%Y%m%d-%H%M%S).png" 2>/dev/null || true
    sleep "$screenshot_every"
  done
}
if [[ $screenshots != none ]]; then
  take_screenshots &
  screenshot_pid=$!
  echo "run.sh: a screenshot every ${screenshot_every} s in $screenshots" >&2
fi

if wine "$arm" --timeout 120 2>&1; then
  echo "run.sh: armed; shots appear as shutter lines in $standin_log" >&2
else
  echo "run.sh: Kestrelview was not armed; see the screenshots" >&2
fi

if [[ -n $seconds ]]; then
  sleep "$seconds" &
  wait $!
else
  echo "run.sh: running; Ctrl+C ends it" >&2
  while true; do
    sleep 3600 &
    wait $!
  done
fi
