#include "tools/run-state-diagram/RunStateDiagram.h"

#include "core/RunStateTable.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <stdexcept>
#include <vector>

namespace kv {

namespace {

// The grid: the way in along the top, the photo cycle left of Monitoring, the movies right.
struct Place {
    RunState state;
    int column, row;
};
constexpr Place Places[] = {
    {RunState::Setup, 0, 0},          {RunState::Connecting, 1, 0},     {RunState::Stabilizing, 2, 0},
    {RunState::Ready, 3, 0},          {RunState::ManualMovie, 4, 0},    {RunState::BeforeShooting, 2, 1},
    {RunState::Monitoring, 3, 1},     {RunState::AutoMovie, 4, 1},      {RunState::Shooting, 2, 2},
    {RunState::AfterShooting, 3, 2},  {RunState::AfterMovie, 4, 2},
};

constexpr int ColumnWidth = 290, RowHeight = 170, BoxWidth = 140, BoxHeight = 46;
constexpr int Left = 20, Top = 70, Width = Left + 5 * ColumnWidth + 60, Height = Top + 2 * RowHeight + BoxHeight + 30;
constexpr size_t LongLabel = 16;  // characters; longer labels take two lines
constexpr double PairGap = 7;    // between the two arrows of a pair running both ways
constexpr double LabelGap = 7;   // between an arrow and its label
constexpr int FontSize = 13;
constexpr int LineHeight = FontSize + 3;

struct Point {
    double x, y;
};

Point Centre(RunState state) {
    for (const Place& place : Places)
        if (place.state == state)
            return {Left + place.column * ColumnWidth + ColumnWidth / 2.0, Top + place.row * RowHeight + BoxHeight / 2.0};
    throw std::runtime_error(std::string("no place in the picture for the state ") + RunStateRowOf(state).name);
}

struct Arrow {
    RunState from, to;
    std::string label;
    bool timed;
};

std::string TimedLabel(const TimedExit& exit) {
    return exit.from == TimedFrom::Quiet ? std::string("quiet for ") + exit.pauseName : exit.pauseName;
}

std::vector<Arrow> Arrows() {
    std::vector<Arrow> arrows;
    for (const RunStateRow& row : RunStateTable())
        if (row.exit.from != TimedFrom::None) arrows.push_back({row.state, row.exit.next, TimedLabel(row.exit), true});
    for (const RunDecision& decision : RunDecisions()) arrows.push_back({decision.from, decision.to, decision.event, false});
    for (size_t i = 0; i < arrows.size(); ++i)
        for (size_t j = i + 1; j < arrows.size(); ++j)
            if (arrows[i].from == arrows[j].from && arrows[i].to == arrows[j].to)
                throw std::runtime_error(std::string("two arrows from ") + RunStateRowOf(arrows[i].from).name + " to " +
                                         RunStateRowOf(arrows[i].to).name);
    return arrows;
}

bool HasReverse(const std::vector<Arrow>& arrows, const Arrow& arrow) {
    for (const Arrow& other : arrows)
        if (other.from == arrow.to && other.to == arrow.from) return true;
    return false;
}

// Where the line from the box's centre towards direction d leaves the box.
Point Border(Point centre, Point d) {
    const double sx = std::abs(d.x) > 1e-9 ? (BoxWidth / 2.0 + 3) / std::abs(d.x) : 1e9;
    const double sy = std::abs(d.y) > 1e-9 ? (BoxHeight / 2.0 + 3) / std::abs(d.y) : 1e9;
    const double s = std::min(sx, sy);
    return {centre.x + d.x * s, centre.y + d.y * s};
}

std::string Escaped(const std::string& text) {
    std::string out;
    for (const char c : text) {
        if (c == '&') out += "&amp;";
        else if (c == '<') out += "&lt;";
        else if (c == '>') out += "&gt;";
        else out += c;
    }
    return out;
}

std::string Format(const char* format, auto... values) {
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, format, values...);
    return buffer;
}

int Round(double value) { return static_cast<int>(std::lround(value)); }

std::string Text(Point at, const char* anchor, const char* style, const std::string& text) {
    return Format("<text x=\"%d\" y=\"%d\" text-anchor=\"%s\" class=\"%s\">", Round(at.x), Round(at.y), anchor, style) +
           Escaped(text) + "</text>\n";
}

// A long label breaks at the blank nearest its middle, or else before the capital nearest it
// (the pauses' names).
std::vector<std::string> LabelLines(const std::string& label) {
    if (label.size() <= LongLabel) return {label};
    const size_t middle = label.size() / 2;
    auto nearest = [&](auto isBreak) {
        size_t best = std::string::npos;
        for (size_t i = 1; i + 1 < label.size(); ++i)
            if (isBreak(label[i]) && (best == std::string::npos || std::abs(static_cast<long>(i) - static_cast<long>(middle)) <
                                                                       std::abs(static_cast<long>(best) - static_cast<long>(middle))))
                best = i;
        return best;
    };
    const size_t blank = nearest([](char c) { return c == ' '; });
    if (blank != std::string::npos) return {label.substr(0, blank), label.substr(blank + 1)};
    const size_t capital = nearest([](char c) { return c >= 'A' && c <= 'Z'; });
    if (capital != std::string::npos) return {label.substr(0, capital), label.substr(capital)};
    return {label};
}

std::string DrawArrow(const std::vector<Arrow>& arrows, const Arrow& arrow) {
    const Point a = Centre(arrow.from), b = Centre(arrow.to);
    const double length = std::hypot(b.x - a.x, b.y - a.y);
    const Point d{(b.x - a.x) / length, (b.y - a.y) / length};
    const Point normal{d.y, -d.x};  // to the left of the direction on screen
    const double shift = HasReverse(arrows, arrow) ? PairGap : 0;
    Point start = Border(a, d), end = Border(b, {-d.x, -d.y});
    start = {start.x + normal.x * shift, start.y + normal.y * shift};
    end = {end.x + normal.x * shift, end.y + normal.y * shift};
    std::string svg = Format("<line x1=\"%d\" y1=\"%d\" x2=\"%d\" y2=\"%d\" class=\"%s\" marker-end=\"url(#%s)\"/>\n",
                             Round(start.x), Round(start.y), Round(end.x), Round(end.y),
                             arrow.timed ? "timed" : "decision", arrow.timed ? "timed-head" : "decision-head");
    // Diagonal arrows cross the gaps between the boxes: their labels sit near the start.
    const bool diagonal = std::abs(d.x) > 0.3 && std::abs(d.y) > 0.3;
    const double along = diagonal ? 0.3 : 0.5;
    const Point at{start.x + (end.x - start.x) * along + normal.x * LabelGap,
                   start.y + (end.y - start.y) * along + normal.y * LabelGap};
    const char* anchor = normal.x > 0.3 ? "start" : normal.x < -0.3 ? "end" : "middle";
    const std::vector<std::string> lines = LabelLines(arrow.label);
    const double height = static_cast<double>(lines.size()) * LineHeight;
    // The block of lines lies on the label's side of the arrow: above, below or centred beside it.
    double top = normal.y > 0.3 ? at.y : normal.y < -0.3 ? at.y - height : at.y - height / 2;
    for (const std::string& line : lines) {
        svg += Text({at.x, top + FontSize - 2}, anchor, arrow.timed ? "timed-label" : "decision-label", line);
        top += LineHeight;
    }
    return svg;
}

std::string DrawState(const RunStateRow& row) {
    const Point c = Centre(row.state);
    std::string svg = Format("<rect x=\"%d\" y=\"%d\" width=\"%d\" height=\"%d\" rx=\"8\" class=\"%s\"/>\n",
                             Round(c.x - BoxWidth / 2.0), Round(c.y - BoxHeight / 2.0), BoxWidth, BoxHeight,
                             row.acting ? "state acting" : "state");
    return svg + Text({c.x, c.y + 5}, "middle", "state-name", row.name);
}

std::string DrawLegend() {
    std::string svg;
    double y = Top + RowHeight + 10;
    const double x = Left + 10;
    auto line = [&](const char* style, const std::string& text) {
        svg += Text({x, y}, "start", style, text);
        y += LineHeight + 4;
    };
    line("heading", "From every state after Connecting:");
    for (const RunDecisionFromAny& decision : RunDecisionsFromAny())
        line("decision-label", std::string("  ") + decision.event + "  \xE2\x86\x92  " + RunStateRowOf(decision.to).name);
    y += 8;
    line("timed-label", "blue: the state's timed exit, after the pause named, from");
    line("timed-label", "entering the state (\"quiet for\": from the last motion)");
    line("decision-label", "grey, dashed: a decision made in RunController");
    line("decision-label", "red box: motion is being acted on");
    return svg;
}

constexpr const char* Style = R"(<style>
text { font-family: sans-serif; font-size: 13px; fill: #222; }
.title { font-size: 17px; font-weight: bold; }
.heading { font-weight: bold; }
.state { fill: #eef3fa; stroke: #35506e; stroke-width: 1.5; }
.acting { fill: #fbe0dc; stroke: #b0392b; }
.state-name { font-weight: bold; }
.timed { stroke: #1f5fa8; stroke-width: 2; }
.decision { stroke: #777; stroke-width: 1.5; stroke-dasharray: 6 4; }
.timed-label { fill: #1f5fa8; }
.decision-label { fill: #444; }
</style>
)";

}  // namespace

std::string RunStateSvg() {
    const std::vector<Arrow> arrows = Arrows();
    std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    svg += Format("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%d\" height=\"%d\" viewBox=\"0 0 %d %d\">\n",
                  Width, Height, Width, Height);
    svg += "<!-- Made by tools/run-state-diagram from core/RunStateTable.cpp; do not edit. -->\n";
    svg += Style;
    svg += "<defs>\n";
    for (const auto& [id, colour] : {std::pair{"timed-head", "#1f5fa8"}, std::pair{"decision-head", "#777"}})
        svg += Format("<marker id=\"%s\" viewBox=\"0 0 10 10\" refX=\"9\" refY=\"5\" markerWidth=\"8\" markerHeight=\"8\" "
                      "orient=\"auto\"><path d=\"M0,0 L10,5 L0,10 z\" fill=\"%s\"/></marker>\n",
                      id, colour);
    svg += "</defs>\n";
    svg += Format("<rect width=\"%d\" height=\"%d\" fill=\"white\"/>\n", Width, Height);
    svg += Text({Left, 32}, "start", "title", "The run's states");
    for (const Arrow& arrow : arrows) svg += DrawArrow(arrows, arrow);
    for (const RunStateRow& row : RunStateTable()) svg += DrawState(row);
    svg += DrawLegend();
    svg += "</svg>\n";
    return svg;
}

}  // namespace kv
