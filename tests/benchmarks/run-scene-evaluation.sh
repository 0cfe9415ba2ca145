#!/usr/bin/env bash
# Usage: tests/benchmarks/run-scene-evaluation.sh [--no-build] [--check | --real] [--build-dir DIR] [--out DIR]
# The trigger rules on labelled scenes: renders every scene of tools/scene-maker/scenes as a
# recorded folder (<out>/<scene>, default build/scenes), replays it through kestrelview-motion
# with the plain threshold and with the trigger rules, and prints per scene the frames, the
# visits (runs of frames with a visitor), and for each setting the false triggers (triggers on
# frames without a visitor; in brackets the triggering ticks without one) and the missed
# visits (no trigger on any of their frames). scene-counts.awk tells how triggers are counted.
# Each run's CSV and plot stay in <out>/<scene>-<setting>.csv and .svg (setting 0 the plain
# threshold).
# --check exits 1 unless the rules leave no false trigger in the wind and cloud scenes and miss
# no visit that the plain threshold caught, in any scene.
# --real: the evaluation on real footage instead (tests/benchmarks/real-footage-evaluation.sh).
# --build-dir: the native build to use (default build/native); --no-build: use it as it is.
set -euo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build_dir=$repo/build/native
out=$repo/build/scenes
build=yes
check=no
real=no
while (($#)); do
  case $1 in
    --no-build) build=no ;;
    --check) check=yes ;;
    --real) real=yes ;;
    --build-dir) build_dir=$2; shift ;;
    --out) out=$2; shift ;;
    *) echo "run-scene-evaluation.sh: unknown argument '$1'" >&2; exit 2 ;;
  esac
  shift
done

# The settings compared, the plain threshold first. Its 0.9 % lies above the quiet scene
# (sensor noise and a gentle sway sit at 0.65 to 0.75 %) and below a sparrow's arrival, as the
# user guide sets it.
# The rules: a noise floor above the sensor noise and the shimmer of out-of-focus leaves, a
# changed area below the small birds', a light veto above the share of the largest bird close
# to the camera, and motion on two ticks; with them the threshold comes down to just above the
# quiet scene, as the changed area keeps the noise out. The third setting is the same rules
# at the plain threshold.
setting_names=("plain threshold" "rules" "rules at the plain threshold")
settings=(
  "--threshold 0.9%"
  "--threshold 0.7% --confirm 2 --noise-floor 16 --min-changed 0.3 --light-veto 20"
  "--threshold 0.9% --confirm 2 --noise-floor 16 --min-changed 0.3 --light-veto 20"
)
checked_setting=1  # the rules: the one set for all scenes
# Scenes whose disturbance the rules must cut to no false trigger at all.
target_scenes=" foliage-wind cloud-shadow cloud-darkening "

if [[ $real == yes ]]; then
  [[ $check == no ]] || { echo "run-scene-evaluation.sh: --check is for the rendered scenes, not with --real" >&2; exit 2; }
  real_options=(--build-dir "$build_dir" --out "$out/real")
  [[ $build == yes ]] || real_options+=(--no-build)
  exec "$repo/tests/benchmarks/real-footage-evaluation.sh" "${real_options[@]}"
fi

if [[ $build == yes ]]; then
  "$repo/scripts/build.sh" native -- --target kestrelview-scene-maker kestrelview-motion >/dev/null
fi
maker=$build_dir/tools/scene-maker/kestrelview-scene-maker
analyser=$build_dir/tools/kestrelview-motion/kestrelview-motion
counts=$repo/tests/benchmarks/scene-counts.awk
mkdir -p "$out"

header="| scene | frames | visits |"
rule="|---|---:|---:|"
for i in "${!settings[@]}"; do
  echo "${setting_names[i]}: ${settings[i]}"
  header+=" ${setting_names[i]}: false triggers (ticks) | missed visits |"
  rule+="---:|---:|"
done
echo
echo "$header"
echo "$rule"

failures=()
for scene_file in "$repo"/tools/scene-maker/scenes/*.txt; do
  scene=$(basename "$scene_file" .txt)
  folder=$out/$scene
  rm -rf "$folder"
  "$maker" "$scene_file" "$folder"
  outputs=()
  for i in "${!settings[@]}"; do
    # shellcheck disable=SC2206 # the options split into words on purpose
    options=(${settings[i]})
    "$analyser" "${options[@]}" --plot "$out/$scene-$i.svg" "$folder" >"$out/$scene-$i.csv"
    outputs+=("$out/$scene-$i.csv")
  done
  read -r -a counted < <(awk -f "$counts" "$folder/labels.csv" "${outputs[@]}")
  row="| $scene | ${counted[0]} | ${counted[1]} |"
  for i in "${!settings[@]}"; do
    false_triggers=${counted[2 + 4 * i]} false_ticks=${counted[3 + 4 * i]}
    missed=${counted[4 + 4 * i]} lost=${counted[5 + 4 * i]}
    row+=" $false_triggers ($false_ticks) | $missed |"
    if ((i == checked_setting)); then
      if [[ $target_scenes == *" $scene "* ]] && ((false_triggers > 0)); then
        failures+=("$scene: the rules leave $false_triggers false trigger(s)")
      fi
      ((lost == 0)) || failures+=("$scene: the rules miss $lost visit(s) that the plain threshold caught")
    fi
  done
  echo "$row"
done

if [[ $check == yes ]] && ((${#failures[@]})); then
  echo
  printf 'FAILED: %s\n' "${failures[@]}"
  exit 1
fi
