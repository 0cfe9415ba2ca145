#pragma once

#include "tools/kestrelview-motion/AnalysedTick.h"

#include <string>
#include <vector>

namespace kv {

struct PlotSettings {
    std::string title;
    double threshold = 0;
    // The changed share gets its own scale on the right when a rule uses it; the rules'
    // shares (0 when off) are drawn on it as lines.
    bool showChangedShare = false;
    double minChangedShare = 0;
    double lightVetoShare = 0;
    // The largest region's share, on the same scale, with the visitor sizes (0 when off).
    bool showRegionShare = false;
    double visitorMinShare = 0;
    double visitorMaxShare = 0;
};

// A self-contained SVG: the level over the seconds of the recording (or the frame number
// when the ticks have no times), the threshold as a line, a mark on every tick that
// triggers, and the changed share when asked. Elements carry classes: "level",
// "changed-share", "threshold", "min-changed", "light-veto", "region-share", "visitor-size",
// "visitor-max", "trigger".
std::string PlotSvg(const std::vector<AnalysedTick>& ticks, const PlotSettings& settings);

// The text with &, <, >, " and ' written as XML entities.
std::string XmlEscaped(const std::string& text);

// Writes the SVG to a file by its UTF-8 name; throws std::runtime_error when it cannot.
void WriteTextFile(const std::string& utf8Path, const std::string& text);

}  // namespace kv
