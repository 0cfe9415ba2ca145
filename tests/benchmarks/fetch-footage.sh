#!/usr/bin/env bash
# Usage: tests/benchmarks/fetch-footage.sh CACHE_DIR
# The real footage of the trigger rules' evaluation, fetched at run time and never committed:
# Debian's opencv-doc package ships two short clips among its examples, tree.avi (foliage in
# the wind, 68 frames of 320x240 at about 2.5 frames a second) and vtest.avi (a street with
# people walking, 795 frames of 768x576 at 10 frames a second). Downloads the package into
# CACHE_DIR once (apt-get download), takes the two clips out of it and decodes their frames
# with ffmpeg into CACHE_DIR/tree (binary PPM) and CACHE_DIR/vtest (JPEG at ffmpeg's highest
# quality, to keep the folder small), each frame as recorded (no frame repeated to fill a
# constant rate). What is already there is reused.
set -euo pipefail

cache=${1:?usage: fetch-footage.sh CACHE_DIR}
clips_in_package=./usr/share/doc/opencv-doc/examples/data
mkdir -p "$cache"
cache=$(cd "$cache" && pwd)

for tool in apt-get dpkg-deb ffmpeg; do
  command -v "$tool" >/dev/null || { echo "fetch-footage.sh: $tool is missing (scripts/install-deps.sh --benchmarks installs ffmpeg)" >&2; exit 1; }
done

package() { compgen -G "$cache/opencv-doc_*.deb" | head -n 1; }

if [[ -z $(package) ]]; then
  echo "Fetching Debian's opencv-doc (about 96 MB) into $cache" >&2
  # apt-get download writes into the current folder; as root it warns that its sandbox user
  # cannot write there, which is harmless.
  if ! (cd "$cache" && apt-get download opencv-doc 2>"$cache/download.log"); then
    cat "$cache/download.log" >&2
    echo "fetch-footage.sh: cannot download opencv-doc (after 'apt-get update' it may work)" >&2
    exit 1
  fi
fi

# decode CLIP PATTERN [ffmpeg output options]: the clip's frames into $cache/CLIP, once.
decode() {
  local clip=$1 pattern=$2
  shift 2
  [[ -e $cache/$clip/.decoded ]] && return
  local avi=$cache/$clips_in_package/$clip.avi
  if [[ ! -f $avi ]]; then
    dpkg-deb --fsys-tarfile "$(package)" | tar -x -C "$cache" --wildcards "$clips_in_package/$clip.avi"
  fi
  rm -rf "${cache:?}/$clip"
  mkdir -p "$cache/$clip"
  ffmpeg -nostdin -loglevel error -i "$avi" -fps_mode passthrough "$@" -f image2 "$cache/$clip/$pattern"
  touch "$cache/$clip/.decoded"
}

decode tree %06d.ppm
decode vtest %06d.jpg -q:v 2
