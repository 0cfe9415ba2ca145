#!/usr/bin/env bash
# Usage: with-full-disk.sh <folder> <command...>
# Runs the command with a small tmpfs mounted at the folder and KV_FULL_DISK_ROOT naming it, so
# that a test can fill it up; where mounting is not permitted (not root, or in a container
# without the capability) the command runs without, and the test skips that case.
set -uo pipefail
folder=$1
shift
mkdir -p "$folder"
mountpoint -q "$folder" && umount "$folder"
if mount -t tmpfs -o size=4m tmpfs "$folder" 2>/dev/null; then
  trap 'umount "$folder"' EXIT
  export KV_FULL_DISK_ROOT=$folder
else
  echo "with-full-disk.sh: cannot mount a tmpfs at $folder; the full-disk case is skipped" >&2
fi
"$@"
