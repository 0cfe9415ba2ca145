#!/usr/bin/env bash
# Usage: tests/benchmarks/real-footage-evaluation.sh [--no-build] [--build-dir DIR] [--out DIR]
# (also run as tests/benchmarks/run-scene-evaluation.sh --real)
# The trigger rules on real footage: fetches Debian's example clips (fetch-footage.sh, into
# build/footage, reused), renders every scene of tools/scene-maker/scenes/real with its
# visitors composited over the clip (<out>/<scene>, default build/scenes/real), replays each
# through kestrelview-motion with each setting below and through the OpenCV MOG2 reference
# (mog2_reference), and prints per scene and in total the false shots (triggers on frames
# without a visitor, counted as scene-counts.awk counts them) and the missed visits. For the
# plain threshold and MOG2 it also sweeps the one sensitivity knob (the threshold; the region
# size P) for the least sensitive value that catches every visit, and prints the false shots
# there with that value: any more sensitive value only adds triggering ticks (fewer false
# shots there come from false ones merging into longer runs); the total is for one value for
# all scenes. False shots carry their ticks in brackets, as in the rendered scenes' table. A
# setting whose analyser run fails (an option it does not know yet) is shown as n/a. A
# scene's <scene>.area beside it is the monitored area (--area) of every run on it. A scene
# is rendered again only when its file, the scene maker or the footage changed. Each run's
# CSV stays in <out>/<scene>-<n>.csv (n as listed, mog2 for the reference).
# --build-dir: the native build to use (default build/native); --no-build: use it as it is.
set -euo pipefail

# The settings compared, each a name and the analyser's options; the first is the plain
# threshold, whose threshold the sweep varies.
setting_names=("plain threshold" "today's rules" "new rules" "preset")
settings=(
  "--threshold 0.9%"
  "--threshold 0.5% --confirm 2 --noise-floor 16 --min-changed 0.3 --light-veto 20"
  "--per-pixel-background --visitor-size 0.25"
  "--preset foliage"
)
# The reference: MOG2's largest region at least this share of the monitored pixels.
mog2_region=0.5%
# The knob values searched (percent, ascending): the plain threshold's and MOG2's region size.
threshold_sweep=(0.1 0.15 0.2 0.25 0.3 0.35 0.4 0.45 0.5 0.6 0.7 0.8 0.9 1 1.1 1.2 1.3 1.4 1.5 1.6 1.8 2 2.2 2.5 3 3.5 4 5 6 8)
region_sweep=(0.05 0.1 0.15 0.2 0.25 0.3 0.35 0.4 0.45 0.5 0.6 0.7 0.8 0.9 1 1.2 1.5 2 2.5 3 4 5 6 8 10)

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build_dir=$repo/build/native
out=$repo/build/scenes/real
build=yes
while (($#)); do
  case $1 in
    --no-build) build=no ;;
    --build-dir) build_dir=$2; shift ;;
    --out) out=$2; shift ;;
    *) echo "real-footage-evaluation.sh: unknown argument '$1'" >&2; exit 2 ;;
  esac
  shift
done

# What the real footage needs beyond the build: ffmpeg to decode it, OpenCV for the reference.
if ! command -v ffmpeg >/dev/null || ! dpkg-query -W -f='${db:Status-Status}' libopencv-dev 2>/dev/null | grep -qx installed; then
  if ((EUID == 0)); then
    "$repo/scripts/install-deps.sh" --benchmarks >&2
  else
    echo "real-footage-evaluation.sh: needs ffmpeg and libopencv-dev; run scripts/install-deps.sh --benchmarks as root" >&2
    exit 1
  fi
fi
footage=$repo/build/footage
"$repo/tests/benchmarks/fetch-footage.sh" "$footage"

if [[ $build == yes ]]; then
  "$repo/scripts/build.sh" native -- --target kestrelview-scene-maker kestrelview-motion mog2_reference >/dev/null
fi
maker=$build_dir/tools/scene-maker/kestrelview-scene-maker
analyser=$build_dir/tools/kestrelview-motion/kestrelview-motion
mog2=$build_dir/tests/benchmarks/mog2_reference
counts=$repo/tests/benchmarks/scene-counts.awk
[[ -x $mog2 ]] || { echo "real-footage-evaluation.sh: no $mog2 (OpenCV not found by the build?)" >&2; exit 1; }
mkdir -p "$out"

# counts LABELS CSV: "false_shots false_ticks missed" by scene-counts.awk.
counts_of() { awk -f "$counts" "$1" "$2" | awk '{ print $3, $4, $5 }'; }

# with_motion CSV COLUMN SHARE: the CSV with its motion column set where COLUMN >= SHARE.
with_motion() {
  awk -F, -v OFS=, -v column="$2" -v share="$3" '
    NR == 1 { for (i = 1; i <= NF; ++i) { if ($i == column) c = i; if ($i == "motion") m = i }; print; next }
    { $m = ($c >= share) ? 1 : 0; print }' "$1"
}

# probe KNOB SCENE INDEX: the counts of one scene at sweep value INDEX of KNOB (threshold or
# region), kept in $probes for the totals (the callers run in subshells).
probes=$out/probes
rm -rf "$probes"
mkdir -p "$probes"
declare -A area_of
probe() {
  local knob=$1 scene=$2 index=$3
  local kept=$probes/$knob-$scene-$index
  if [[ ! -f $kept ]]; then
    local folder=$out/$scene csv=$probes/$scene.csv area=()
    [[ -z ${area_of[$scene]} ]] || area=(--area "${area_of[$scene]}")
    if [[ $knob == threshold ]]; then
      "$analyser" --threshold "${threshold_sweep[index]}%" "${area[@]}" "$folder" >"$csv"
    else
      with_motion "$out/$scene-mog2.csv" region "$(awk -v p="${region_sweep[index]}" 'BEGIN { print p / 100 }')" >"$csv"
    fi
    counts_of "$folder/labels.csv" "$csv" >"$kept"
  fi
  cat "$kept"
}

# least_sensitive KNOB SCENE...: the highest sweep index at which every visit of every scene
# named is caught (fewer visits are caught as the knob rises), -1 when even the lowest misses.
least_sensitive() {
  local knob=$1
  shift
  local -n values=${knob}_sweep
  local low=-1 high=${#values[@]} middle scene missed
  while ((high - low > 1)); do
    middle=$(((low + high) / 2))
    missed=0
    for scene in "$@"; do
      read -r _ _ m < <(probe "$knob" "$scene" "$middle")
      missed=$((missed + m))
    done
    if ((missed == 0)); then low=$middle; else high=$middle; fi
  done
  echo "$low"
}

# catching_all KNOB SCENE...: "false shots (ticks) at P %" summed over the scenes at the least
# sensitive value that catches every visit in all of them, or "-".
catching_all() {
  local knob=$1
  shift
  local -n values=${knob}_sweep
  local index false=0 ticks=0 f t
  index=$(least_sensitive "$knob" "$@")
  ((index >= 0)) || { echo "-"; return; }
  for scene in "$@"; do
    read -r f t _ < <(probe "$knob" "$scene" "$index")
    false=$((false + f)) ticks=$((ticks + t))
  done
  echo "$false ($ticks) at ${values[index]} %"
}

echo "Settings (kestrelview-motion options):"
for i in "${!settings[@]}"; do echo "  ${setting_names[i]}: ${settings[i]}"; done
echo "  OpenCV MOG2: history 500, shadows off, 3x3 opening, largest region >= $mog2_region of the monitored pixels"
echo

header="| scene | frames | visits |"
rule="|---|---:|---:|"
for name in "${setting_names[@]}" "MOG2"; do
  header+=" $name: false shots (ticks) | missed |"
  rule+="---:|---:|"
  if [[ $name == "${setting_names[0]}" || $name == MOG2 ]]; then
    header+=" $name: false shots to catch all |"
    rule+="---:|"
  fi
done

# render SCENE_FILE FOLDER: the scene over its footage, unless the folder is newer than all
# that makes it.
render() {
  local labels=$2/labels.csv
  if [[ -f $labels && $labels -nt $1 && $labels -nt $maker && $labels -nt $footage/tree/.decoded &&
        $labels -nt $footage/vtest/.decoded ]]; then
    return
  fi
  rm -rf "$2"
  "$maker" --footage "$footage" "$1" "$2"
}

declare -A total_false total_ticks total_missed total_na
total_frames=0 total_visits=0
rows=()
scenes=()
for scene_file in "$repo"/tools/scene-maker/scenes/real/*.txt; do
  scene=$(basename "$scene_file" .txt)
  scenes+=("$scene")
  folder=$out/$scene
  area_of[$scene]=""
  [[ ! -f ${scene_file%.txt}.area ]] || area_of[$scene]=$(<"${scene_file%.txt}.area")
  area=()
  [[ -z ${area_of[$scene]} ]] || area=(--area "${area_of[$scene]}")
  render "$scene_file" "$folder"
  labels=$folder/labels.csv

  # The settings, one run each (a run that fails is n/a), then the reference.
  results=()
  for i in "${!settings[@]}"; do
    # shellcheck disable=SC2206 # the options split into words on purpose
    options=(${settings[i]})
    if "$analyser" "${options[@]}" "${area[@]}" "$folder" >"$out/$scene-$i.csv" 2>"$out/$scene-$i.err"; then
      results+=("$(counts_of "$labels" "$out/$scene-$i.csv")")
    else
      results+=("n/a n/a n/a")
    fi
  done
  "$mog2" --region "$mog2_region" "${area[@]}" "$folder" >"$out/$scene-mog2.csv"
  results+=("$(counts_of "$labels" "$out/$scene-mog2.csv")")
  read -r frames visits _ < <(awk -f "$counts" "$labels" "$out/$scene-mog2.csv")

  row="| $scene | $frames | $visits |"
  for i in "${!results[@]}"; do
    read -r false ticks missed <<<"${results[i]}"
    if [[ $false == n/a ]]; then
      row+=" n/a | n/a |"
      total_na[$i]=1
    else
      row+=" $false ($ticks) | $missed |"
      total_false[$i]=$((${total_false[$i]:-0} + false))
      total_ticks[$i]=$((${total_ticks[$i]:-0} + ticks))
      total_missed[$i]=$((${total_missed[$i]:-0} + missed))
    fi
    if ((i == 0)); then row+=" $(catching_all threshold "$scene") |"; fi
    if ((i == ${#settings[@]})); then row+=" $(catching_all region "$scene") |"; fi
  done
  rows+=("$row")
  total_frames=$((total_frames + frames)) total_visits=$((total_visits + visits))
done

total="| total | $total_frames | $total_visits |"
for ((i = 0; i <= ${#settings[@]}; ++i)); do
  if [[ -n ${total_na[$i]:-} ]]; then
    total+=" n/a | n/a |"
  else
    total+=" ${total_false[$i]} (${total_ticks[$i]}) | ${total_missed[$i]} |"
  fi
  if ((i == 0)); then total+=" $(catching_all threshold "${scenes[@]}") |"; fi
  if ((i == ${#settings[@]})); then total+=" $(catching_all region "${scenes[@]}") |"; fi
done

echo "$header"
echo "$rule"
printf '%s\n' "${rows[@]}" "$total"
