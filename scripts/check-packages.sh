#!/usr/bin/env bash
# Usage: scripts/check-packages.sh
# Checks the Windows packages that scripts/package.sh made in build/packages, under Wine in a
# fresh prefix (build/packages/check/wineprefix), as a Windows user would meet them:
#   0. made again from the same build, both packages are the same bytes;
#   1. the zip, unpacked into an empty folder, starts and reaches Ready against the EOS
#      Utility stand-in;
#   2. the installer installs silently (/S) into the user's programs folder with a Start-menu
#      entry and an "Apps and features" entry, and the installed program reaches Ready;
#   3. the uninstaller (/S) removes the program and its entries and keeps the settings, the
#      monitored area and the pictures;
#   4. installed again, the uninstaller with /S /REMOVESETTINGS removes the settings and the
#      monitored area too, and still keeps the pictures.
# Ready is what kestrelview-arm waits for before it arms; it needs the stand-in and
# kestrelview-arm of the Windows build. Runs on DISPLAY, or on a virtual display of its own.
set -euo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
windows_dir=$repo/build/windows
packages=$repo/build/packages
work=$packages/check
standin=$windows_dir/tools/eos-utility-standin/eos-utility-standin.exe
arm=$windows_dir/tools/kestrelview-arm/kestrelview-arm.exe

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$windows_dir/CMakeCache.txt")
zip_file=$packages/Kestrelview-$version-win64.zip
setup_file=$packages/Kestrelview-$version-setup.exe
for file in "$zip_file" "$setup_file" "$standin" "$arm"; do
  [[ -f $file ]] || { echo "check-packages: $file is missing" >&2; exit 1; }
done

fail() {
  echo "check-packages: FAILED ($SECONDS s): $*" >&2
  describe_state >&2
  exit 1
}

# What a failure leaves to look at: the programs' last words, the program folder and the
# Windows processes still running.
describe_state() {
  [[ -n ${log:-} && -f $log ]] && { echo "-- last lines of $log:"; tail -15 "$log"; }
  [[ -n ${install_dir:-} ]] && { echo "-- $install_dir:"; ls -la "$install_dir" 2>&1 | tail -12; }
  [[ -n ${wine_started:-} ]] && { echo "-- Windows processes:"; wine tasklist 2>/dev/null | tail -15; }
  return 0
}
passed() { echo "check-packages: ok ($SECONDS s): $*" >&2; }

rm -rf "$work"
mkdir -p "$work"
"$repo/scripts/package.sh" --no-build --out "$work/again" >/dev/null
for file in "$zip_file" "$setup_file"; do
  cmp -s "$file" "$work/again/$(basename "$file")" || fail "$(basename "$file") is not the same when made again"
done
passed "both packages are the same bytes when made again"

# shellcheck source=scripts/virtual-display.sh
source "$repo/scripts/virtual-display.sh"
wine_started=""
clean_up() {
  [[ -n $wine_started ]] && wineserver -k 2>/dev/null
  stop_xvfb
}
trap clean_up EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

log=$work/programs.log
: >"$log"
export WINEPREFIX=$work/wineprefix
export WINEDEBUG=-all
# No Mono or Gecko prompts, and no Linux menu entries for the Start-menu shortcut.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
export LC_ALL=C.UTF-8
[[ -n ${DISPLAY:-} ]] || start_xvfb
"$repo/scripts/wine-prefix.sh" "$WINEPREFIX"
wine_started=yes
wineserver -p

# A folder of the Windows user as a Linux path, by its environment variable.
user_folder() { winepath -u "$(wine cmd /c echo "%$1%" 2>/dev/null | tr -d '\r')"; }
install_dir=$(user_folder LOCALAPPDATA)/Programs/Kestrelview
app_data=$(user_folder APPDATA)
start_menu=$app_data/Microsoft/Windows/Start\ Menu/Programs
pictures=$(user_folder USERPROFILE)/Pictures/Kestrelview
settings_key='HKCU\Software\Quorvick\Kestrelview'
uninstall_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Kestrelview'
key_exists() { wine reg query "$1" >/dev/null 2>&1; }

# Settings as on a machine where Kestrelview was set up: the stand-in's window titles, and the
# main window beside the live view so that it never covers the picture.
preset_settings() {
  local reg_file=$work/settings.reg
  cat >"$reg_file" <<'EOF'
REGEDIT4

[HKEY_CURRENT_USER\Software\Quorvick\Kestrelview]
"ParamsFormEosUtility.RemoteControlWindowTitleEdit"="EOS 500D"
"ParamsFormEosUtility.LiveViewWindowTitleEdit"="Remote Live View window"
"ParamsFormEosUtility.MovieRecordButtonWindowTitleEdit"="Remote Live View window"
"FormMain.ModeComboBox"="Shoot with camera"
"FormMain.MonitorIntervallComboBox"="1/4 sec"
"FormMain.WindowState"=dword:00000000
"FormMain.Visible"=dword:00000001
"FormMain.Left"=dword:000002a8
"FormMain.Top"=dword:000000fa
"FormMain.Width"=dword:00000398
"FormMain.Height"=dword:000002c6
EOF
  wine regedit /S "$(winepath -w "$reg_file")" 2>/dev/null
}

# Starts the program beside the stand-in and waits until it is Ready; ends both again.
reaches_ready() {
  local program=$1 what=$2 standin_pid program_pid status=0
  wine "$standin" --picture 640x424 --noise 0 --live-view-pos 0,0 --remote-pos 680,0 >>"$log" 2>&1 &
  standin_pid=$!
  sleep 2
  wine "$program" >>"$log" 2>&1 &
  program_pid=$!
  wine "$arm" --timeout 120 >>"$log" 2>&1 || status=$?
  wine taskkill /im kestrelview.exe >/dev/null 2>&1 || true
  wine taskkill /im eos-utility-standin.exe >/dev/null 2>&1 || true
  stop_process "$program_pid"
  stop_process "$standin_pid"
  ((status == 0)) || fail "$what did not reach Ready against the stand-in (see $log)"
  passed "$what reached Ready"
}

# Waits for a started Windows program to end after it was asked to, then ends it by force.
stop_process() {
  local pid=$1 tries
  for tries in $(seq 50); do
    kill -0 "$pid" 2>/dev/null || { wait "$pid" 2>/dev/null || true; return 0; }
    sleep 0.2
  done
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}

# Waits up to 120 s for a condition; the uninstaller finishes in a copy of itself after the
# started one has returned.
wait_until() {
  local tries
  for tries in $(seq 600); do
    "$@" && return 0
    sleep 0.2
  done
  return 1
}
installed() { [[ -f $install_dir/kestrelview.exe ]]; }
uninstalled() { [[ ! -e $install_dir ]] && ! key_exists "$uninstall_key"; }

install() {
  wine "$setup_file" /S >>"$log" 2>&1 || fail "the installer exited with status $?"
  wait_until installed || fail "the installer put no kestrelview.exe into $install_dir"
  local file
  for file in kestrelview.exe kestrelview-motion.exe Kestrelview-guide.html uninstall.exe; do
    [[ -f $install_dir/$file ]] || fail "the installer did not install $file"
  done
  [[ -f $start_menu/Kestrelview.lnk ]] || fail "no Start-menu entry"
  wine reg query "$uninstall_key" /v DisplayVersion 2>/dev/null | grep -q "$version" ||
    fail "no Apps and features entry with version $version"
  wine reg query "$uninstall_key" /v UninstallString >/dev/null 2>&1 || fail "no uninstall command registered"
}

uninstall() {
  wine "$(winepath -w "$install_dir/uninstall.exe")" /S "$@" >>"$log" 2>&1 || fail "the uninstaller exited with status $?"
  wait_until uninstalled || fail "the uninstaller left the program folder or its Apps and features entry"
  [[ ! -e $start_menu/Kestrelview.lnk ]] || fail "the uninstaller left the Start-menu entry"
}

# 1. Portable.
portable=$work/portable
mkdir -p "$portable"
unzip -q "$zip_file" -d "$portable"
preset_settings
reaches_ready "$portable/Kestrelview-$version/kestrelview.exe" "the unpacked zip"

# 2. Installed.
install
passed "the installer installed the program, its Start-menu entry and its Apps and features entry"
reaches_ready "$(winepath -w "$install_dir/kestrelview.exe")" "the installed program"

# What the uninstaller must keep or remove: a saved monitored area and a saved picture.
echo "monitored area" >"$app_data/Kestrelview/.selection"
mkdir -p "$pictures/2026_01_01"
echo "picture" >"$pictures/2026_01_01/LiveView0001.jpg"
settings_kept() {
  key_exists "$settings_key" || fail "$1 removed the settings"
  [[ -f $app_data/Kestrelview/.selection ]] || fail "$1 removed the monitored area"
}
pictures_kept() { [[ -f $pictures/2026_01_01/LiveView0001.jpg ]] || fail "$1 removed the pictures"; }

# 3. Uninstalled, keeping the settings.
uninstall
settings_kept "the uninstaller without /REMOVESETTINGS"
pictures_kept "the uninstaller without /REMOVESETTINGS"
passed "the uninstaller removed the program and kept the settings, the monitored area and the pictures"

# 4. Installed again and uninstalled with the settings.
install
uninstall /REMOVESETTINGS
! key_exists "$settings_key" || fail "the uninstaller with /REMOVESETTINGS kept the settings"
[[ ! -e $app_data/Kestrelview/.selection ]] || fail "the uninstaller with /REMOVESETTINGS kept the monitored area"
pictures_kept "the uninstaller with /REMOVESETTINGS"
passed "the uninstaller with /REMOVESETTINGS removed the settings and the monitored area and kept the pictures"
