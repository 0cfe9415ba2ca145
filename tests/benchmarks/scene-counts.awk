# Counts one scene's triggers against its truth:
#   awk -f scene-counts.awk LABELS_CSV OUTPUT_CSV...
# LABELS_CSV is the scene's labels.csv (frame,visitor); each OUTPUT_CSV is kestrelview-motion's
# output on the scene's frames, in the same order, the first with the plain threshold. A tick triggers when its verdict is Motion
# (without a verdict column: when its motion column is 1). The analyser does not model the
# pause after a shot, so the ticks of one motion (consecutive ticks that trigger or confirm)
# count as one trigger, at its first triggering tick.
# Prints: frames visits, then for each output: false_triggers false_ticks missed_visits lost,
# lost being the visits that the first output caught and this one missed.
BEGIN { FS = "," }

function base(path) { sub(/.*[\/\\]/, "", path); return path }

function column(name,    i) {
    for (i = 1; i <= NF; ++i) if (tolower($i) == name) return i
    return 0
}

# Labels: frame names and the visitor flag, in order.
FILENAME == ARGV[1] {
    if (FNR == 1) next
    ++frames
    label_name[frames] = $1
    visitor[frames] = ($2 == 1)
    next
}

FNR == 1 {
    ++output
    motion_col = column("motion")
    verdict_col = column("verdict")
    file_col = column("file")
    tick = 0
    if (!motion_col && !verdict_col) { print "no motion or verdict column in " FILENAME > "/dev/stderr"; failed = 1; exit 2 }
    next
}

{
    ++tick
    if (file_col && base($file_col) != label_name[tick]) {
        print FILENAME ": line " FNR " is " $file_col ", expected frame " label_name[tick] > "/dev/stderr"
        failed = 1
        exit 2
    }
    if (verdict_col) {
        verdict = tolower($verdict_col)
        gsub(/[^a-z]/, "", verdict)
        fires = (verdict == "motion")
        moving = fires || (verdict ~ /^confirm/)
    } else {
        fires = ($motion_col == 1)
        moving = fires
    }
    fired[output, tick] = fires
    in_motion[output, tick] = moving
    ticks[output] = tick
}

END {
    if (failed) exit 2
    # Visits: runs of frames with a visitor.
    visits = 0
    for (t = 1; t <= frames; ++t) {
        if (visitor[t] && (t == 1 || !visitor[t - 1])) ++visits
        visit_of[t] = visitor[t] ? visits : 0
    }
    line = frames " " visits
    for (o = 1; o <= output; ++o) {
        if (ticks[o] != frames) { print "output " o " has " ticks[o] " frames, the labels " frames > "/dev/stderr"; exit 2 }
        false_triggers = 0; false_ticks = 0; missed = 0
        split("", caught)
        counted = 0  # the current motion already counted as a trigger
        for (t = 1; t <= frames; ++t) {
            if (!in_motion[o, t]) counted = 0
            if (!fired[o, t]) continue
            if (visitor[t]) caught[o, visit_of[t]] = 1
            else ++false_ticks
            if (!counted) {
                counted = 1
                if (!visitor[t]) ++false_triggers
            }
        }
        for (v = 1; v <= visits; ++v) {
            if (!caught[o, v]) ++missed
            was_caught[o, v] = caught[o, v]
        }
        lost = 0
        for (v = 1; v <= visits; ++v) if (was_caught[1, v] && !was_caught[o, v]) ++lost
        line = line " " false_triggers " " false_ticks " " missed " " lost
    }
    print line
}
