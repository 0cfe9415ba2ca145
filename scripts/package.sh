#!/usr/bin/env bash
# Usage: scripts/package.sh [--no-build] [--out DIR]
# Builds the Windows packages of Kestrelview from the Windows build (build/windows) into
# build/packages (or DIR):
#   Kestrelview-<version>-win64.zip    portable: the program, the analyser, the user guide
#   Kestrelview-<version>-setup.exe    per-user installer (NSIS) with Start-menu entry and uninstaller
# The version is the project version of CMakeLists.txt, as the version resource carries it.
# The same sources give the same bytes: file times are those of the last commit
# (SOURCE_DATE_EPOCH, when set, takes precedence), zip entries are sorted and carry no extra
# fields, and the installer stores no file times. Prints the SHA-256 of both packages.
#   --no-build   package what is built, without building the program and the analyser first
set -euo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
windows_dir=$repo/build/windows
out=$repo/build/packages
build=yes
while (($#)); do
  case $1 in
    --no-build) build=no ;;
    --out) out=$(realpath -m "$2"); shift ;;
    -h | --help) sed -n '2,/^set -euo/p' "$0" | sed '$d; s/^# \{0,1\}//'; exit 0 ;;
    *) echo "package.sh: unknown option '$1' (see --help)" >&2; exit 2 ;;
  esac
  shift
done

if [[ $build == yes ]]; then
  "$repo/scripts/build.sh" windows -- --target kestrelview kestrelview-motion >&2
fi
program=$windows_dir/app/win32/kestrelview.exe
analyser=$windows_dir/tools/kestrelview-motion/kestrelview-motion.exe
for file in "$program" "$analyser"; do
  [[ -f $file ]] || { echo "package.sh: $file is not built" >&2; exit 1; }
done

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$windows_dir/CMakeCache.txt")
[[ $version =~ ^[0-9]+\.[0-9]+\.[0-9]+\.[0-9]+$ ]] || {
  echo "package.sh: no four-part project version in $windows_dir/CMakeCache.txt" >&2
  exit 1
}
# The About box shows the version resource's FileVersion: it must be the one in the file names.
strings -e l "$program" | grep -qx "$version" || {
  echo "package.sh: $program does not carry version $version; rebuild it" >&2
  exit 1
}

if [[ -z ${SOURCE_DATE_EPOCH:-} ]]; then
  SOURCE_DATE_EPOCH=$(git -C "$repo" log -1 --format=%ct)
fi
export SOURCE_DATE_EPOCH TZ=UTC LC_ALL=C

name=Kestrelview-$version
stage_root=$out/stage
stage=$stage_root/$name
rm -rf "$stage_root"
mkdir -p "$stage"
cp "$program" "$analyser" "$stage/"
"$repo/packaging/make-guide.py" "$repo/README.md" "$repo/packaging/guide.html.in" "$version" \
  "$stage/Kestrelview-guide.html"
find "$stage_root" -type d -exec chmod 0755 {} +
find "$stage_root" -type f -exec chmod 0644 {} +
find "$stage_root" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +

zip_file=$out/$name-win64.zip
setup_file=$out/$name-setup.exe
rm -f "$zip_file" "$setup_file"
(cd "$stage_root" && find "$name" | sort | zip -X -q -9 -@ "$zip_file")

makensis -V2 -INPUTCHARSET UTF8 -DVERSION="$version" -DSTAGE="$stage" \
  -DICON="$repo/resources/kestrelview.ico" -DOUTFILE="$setup_file" \
  "$repo/packaging/kestrelview.nsi" >&2
touch -d "@$SOURCE_DATE_EPOCH" "$zip_file" "$setup_file"

(cd "$out" && sha256sum "$(basename "$zip_file")" "$(basename "$setup_file")")
