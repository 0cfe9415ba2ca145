/*
 * Builds the analyser's plot as one SVG string. PlotSvg finds the x range (seconds when every tick
 * has them, else frame numbers) and sizes a level scale. When a share series is shown, it also
 * sizes a right-hand share scale capped at 100 %. It then writes the frame and axes, the share
 * lines, the level line, the threshold and a dot for each triggering tick. Every element is placed
 * through the same Scale and XAxis mappings onto an 800 by 320 plot area inside the 960 by 420
 * picture, and every number goes through Number. WriteTextFile writes the result in binary mode.
 */
#include "tools/kestrelview-motion/SvgPlot.h"

#include "tools/kestrelview-motion/NativeFiles.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>
#include <stdexcept>

namespace kv {

namespace {

constexpr double Width = 960, Height = 420;
// The margins hold the level labels on the left, the share labels on the right and the x labels
// below.
constexpr double Left = 80, Right = 80, Top = 40, Bottom = 60;
constexpr double PlotWidth = Width - Left - Right, PlotHeight = Height - Top - Bottom;
constexpr int GridLines = 5;

// Numbers with up to three decimals and a '.' whatever the locale.
std::string Number(double value) {
    char text[64];
    // to_chars ignores the locale and writes the shortest form, so 1.23456 becomes "1.235" and 2.0
    // becomes "2".
    const auto result = std::to_chars(text, text + sizeof text, std::round(value * 1000) / 1000);
    return std::string(text, result.ptr);
}

std::string Percent(double share) { return Number(share * 100) + " %"; }

// Maps values of [0, top] to the plot's height, 0 at the bottom.
struct Scale {
    double top;
    // Values are clamped to [0, top], so anything above the top lies on the upper edge. top is
    // never 0, because TopOf returns at least 0.001.
    double Y(double value) const { return Top + PlotHeight * (1 - std::clamp(value / top, 0.0, 1.0)); }
};

// The smallest of 1, 2, 2.5 and 5 times a power of ten that is at least raw (> 0).
double NiceStep(double raw) {
    const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    for (const double factor : {1.0, 2.0, 2.5, 5.0})
        if (factor * magnitude >= raw * (1 - 1e-12)) return factor * magnitude;
    // Reached when raw is above five times its power of ten; raw 7.4 gives 10.
    return 10 * magnitude;
}

// A round top a little above the largest value, never 0, divided into GridLines steps.
double TopOf(double largest) { return GridLines * NiceStep(std::max(largest * 1.05, 0.001) / GridLines); }

struct XAxis {
    double first, last;
    bool seconds;
    // With one tick or none, first equals last and every point sits in the middle of the plot.
    double X(double value) const { return Left + (last > first ? (value - first) / (last - first) : 0.5) * PlotWidth; }
};

double XValue(const AnalysedTick& tick, bool seconds) { return seconds ? *tick.seconds : tick.frame; }

void Polyline(std::ostream& svg, const std::vector<AnalysedTick>& ticks, const XAxis& x, const Scale& scale,
              const char* cls, double (*value)(const AnalysedTick&), const char* colour) {
    svg << "<polyline class=\"" << cls << "\" fill=\"none\" stroke=\"" << colour << "\" stroke-width=\"1.5\" points=\"";
    for (std::size_t i = 0; i < ticks.size(); ++i)
        svg << (i ? " " : "") << Number(x.X(XValue(ticks[i], x.seconds))) << ',' << Number(scale.Y(value(ticks[i])));
    svg << "\"/>\n";
}

void HorizontalLine(std::ostream& svg, const char* cls, double y, const char* colour, const std::string& label,
                    bool labelRight) {
    // The dashed line spans the full plot width, and its label sits 4 units above it, at the left
    // or right end.
    svg << "<line class=\"" << cls << "\" x1=\"" << Number(Left) << "\" x2=\"" << Number(Left + PlotWidth)
        << "\" y1=\"" << Number(y) << "\" y2=\"" << Number(y) << "\" stroke=\"" << colour
        << "\" stroke-dasharray=\"6 4\"/>\n";
    svg << "<text x=\"" << Number(labelRight ? Left + PlotWidth - 4 : Left + 4) << "\" y=\"" << Number(y - 4)
        << "\" text-anchor=\"" << (labelRight ? "end" : "start") << "\" fill=\"" << colour << "\">"
        << XmlEscaped(label) << "</text>\n";
}

void Axes(std::ostream& svg, const XAxis& x, const Scale& level, const Scale* share) {
    svg << "<rect x=\"" << Number(Left) << "\" y=\"" << Number(Top) << "\" width=\"" << Number(PlotWidth)
        << "\" height=\"" << Number(PlotHeight) << "\" fill=\"none\" stroke=\"#888\"/>\n";
    for (int i = 0; i <= GridLines; ++i) {
        const double fraction = static_cast<double>(i) / GridLines;
        const double y = Top + PlotHeight * (1 - fraction);
        svg << "<text x=\"" << Number(Left - 6) << "\" y=\"" << Number(y + 4) << "\" text-anchor=\"end\">"
            << Percent(level.top * fraction) << "</text>\n";
        if (share)
            svg << "<text x=\"" << Number(Left + PlotWidth + 6) << "\" y=\"" << Number(y + 4) << "\" fill=\"#2a8\">"
                << Percent(share->top * fraction) << "</text>\n";
    }
    // The floor of 0.001 seconds or one frame keeps a zero span away from NiceStep. Frames 0 to 37
    // give 7.4, so the labels are 0, 10, 20 and 30.
    const double xStep = NiceStep(std::max((x.last - x.first) / GridLines, x.seconds ? 0.001 : 1.0));
    // Labels start at the first multiple of the step not below first. The small tolerance keeps
    // the last label despite accumulated rounding.
    for (double value = std::ceil(x.first / xStep) * xStep; value <= x.last + xStep * 1e-9; value += xStep)
        svg << "<text x=\"" << Number(x.X(value)) << "\" y=\"" << Number(Top + PlotHeight + 18)
            << "\" text-anchor=\"middle\">" << Number(value) << "</text>\n";
    svg << "<text x=\"" << Number(Left + PlotWidth / 2) << "\" y=\"" << Number(Height - 16)
        << "\" text-anchor=\"middle\">" << (x.seconds ? "seconds since the first frame" : "frame") << "</text>\n";
    svg << "<text x=\"16\" y=\"" << Number(Top + PlotHeight / 2) << "\" text-anchor=\"middle\" transform=\"rotate(-90 16 "
        << Number(Top + PlotHeight / 2) << ")\" fill=\"#36c\">level</text>\n";
    if (share)
        svg << "<text x=\"" << Number(Width - 12) << "\" y=\"" << Number(Top + PlotHeight / 2)
            << "\" text-anchor=\"middle\" transform=\"rotate(90 " << Number(Width - 12) << ' '
            << Number(Top + PlotHeight / 2) << ")\" fill=\"#2a8\">changed share</text>\n";
}

}  // namespace

// Covers all five XML special characters, so the result fits both element text and quoted
// attributes.
std::string XmlEscaped(const std::string& text) {
    std::string escaped;
    for (const char c : text) {
        switch (c) {
            case '&': escaped += "&amp;"; break;
            case '<': escaped += "&lt;"; break;
            case '>': escaped += "&gt;"; break;
            case '"': escaped += "&quot;"; break;
            case '\'': escaped += "&apos;"; break;
            default: escaped += c;
        }
    }
    return escaped;
}

std::string PlotSvg(const std::vector<AnalysedTick>& ticks, const PlotSettings& settings) {
    // Times are used only when every tick has one; a single missing time puts the whole axis in
    // frame numbers.
    const bool seconds = !ticks.empty() && std::all_of(ticks.begin(), ticks.end(), [](const AnalysedTick& t) {
        return t.seconds.has_value();
    });
    const XAxis x{ticks.empty() ? 0 : XValue(ticks.front(), seconds), ticks.empty() ? 0 : XValue(ticks.back(), seconds),
                  seconds};
    const bool showShares = settings.showChangedShare || settings.showRegionShare;
    // The scales start from the rule values, so the threshold line and share lines up to 100 %
    // stay inside the plot even when the data stays below them.
    double largestLevel = settings.threshold,
           largestShare = std::max({settings.minChangedShare, settings.lightVetoShare, settings.visitorMinShare,
                                    settings.visitorMaxShare});
    for (const AnalysedTick& tick : ticks) {
        largestLevel = std::max(largestLevel, tick.level);
        if (settings.showChangedShare) largestShare = std::max(largestShare, tick.changedShare);
        if (settings.showRegionShare) largestShare = std::max(largestShare, tick.regionShare.value_or(0));
    }
    // A largest share of 0.97 would round up to a top of 1.25, but the share scale stops at 1.
    const Scale level{TopOf(largestLevel)}, share{std::min(TopOf(largestShare), 1.0)};

    std::ostringstream svg;
    svg << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << Number(Width) << "\" height=\"" << Number(Height)
        << "\" viewBox=\"0 0 " << Number(Width) << ' ' << Number(Height)
        << "\" font-family=\"sans-serif\" font-size=\"12\">\n"
        << "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n"
        << "<text class=\"title\" x=\"" << Number(Left) << "\" y=\"24\" font-size=\"14\">" << XmlEscaped(settings.title)
        << "</text>\n";
    Axes(svg, x, level, showShares ? &share : nullptr);
    // Shares are drawn first, the level next and the triggers last; later SVG elements paint over
    // earlier ones, so dots sit on top of the level line.
    if (settings.showRegionShare) {
        Polyline(svg, ticks, x, share, "region-share", [](const AnalysedTick& t) { return t.regionShare.value_or(0); },
                 "#93c");
        if (settings.visitorMinShare > 0)
            HorizontalLine(svg, "visitor-size", share.Y(settings.visitorMinShare), "#93c",
                           "visitor size " + Percent(settings.visitorMinShare), true);
        if (settings.visitorMaxShare > 0)
            HorizontalLine(svg, "visitor-max", share.Y(settings.visitorMaxShare), "#93c",
                           "visitor maximum " + Percent(settings.visitorMaxShare), true);
    }
    if (settings.showChangedShare) {
        Polyline(svg, ticks, x, share, "changed-share", [](const AnalysedTick& t) { return t.changedShare; }, "#2a8");
        if (settings.minChangedShare > 0)
            HorizontalLine(svg, "min-changed", share.Y(settings.minChangedShare), "#2a8",
                           "minimum changed " + Percent(settings.minChangedShare), true);
        if (settings.lightVetoShare > 0)
            HorizontalLine(svg, "light-veto", share.Y(settings.lightVetoShare), "#a60",
                           "light veto " + Percent(settings.lightVetoShare), true);
    }
    Polyline(svg, ticks, x, level, "level", [](const AnalysedTick& t) { return t.level; }, "#36c");
    // The threshold's label sits at the left end, the share rules' labels at the right.
    HorizontalLine(svg, "threshold", level.Y(settings.threshold), "#c33", "threshold " + Percent(settings.threshold),
                   false);
    for (const AnalysedTick& tick : ticks) {
        if (tick.verdict != TriggerVerdict::Motion) continue;
        svg << "<circle class=\"trigger\" cx=\"" << Number(x.X(XValue(tick, seconds))) << "\" cy=\""
            << Number(level.Y(tick.level)) << "\" r=\"4\" fill=\"#c33\"><title>frame " << tick.frame
            << " triggers</title></circle>\n";
    }
    svg << "</svg>\n";
    return svg.str();
}

void WriteTextFile(const std::string& utf8Path, const std::string& text) {
    // Binary mode writes the bytes unchanged. A failed open, a short write or a failed flush all
    // throw.
    const FileHandle file = OpenFile(utf8Path, "wb");
    if (!file || std::fwrite(text.data(), 1, text.size(), file.get()) != text.size() || std::fflush(file.get()) != 0)
        throw std::runtime_error(utf8Path + ": cannot write");
}

}  // namespace kv
