/*
 * Checks the SVG plot the analyser writes. ParseSvg is a small strict reader that rejects
 * unbalanced tags, a second root, stray text and unescaped '&' or '>', and returns the elements in
 * order with their attributes. Tests find plot parts by class and compare polyline points with the
 * y of the limit lines, where a smaller y is higher on the page. PlotOf runs a whole analysis and
 * reads back the file named by --plot, while one test builds AnalysedTick values and calls PlotSvg
 * directly.
 */
#include "tools/kestrelview-motion/SvgPlot.h"

#include "tests/tools/TestFiles.h"
#include "tools/kestrelview-motion/AnalyserOptions.h"
#include "tools/kestrelview-motion/MotionAnalysis.h"
#include "tools/kestrelview-motion/NativeFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <regex>
#include <sstream>
#include <stdexcept>

namespace kv {
namespace {

using test::SampleFrames;
using test::ScratchDirectory;

// One element as parsed; attribute values keep their raw, still-escaped text.
struct Element {
    std::string name;
    std::map<std::string, std::string> attributes;
    std::string text;  // the text right after the start tag, entities left as written
};

// Reads the SVG's elements in document order, checking that every tag is closed in order,
// that the root is an SVG element, and that every '&' begins one of the XML entities.
std::vector<Element> ParseSvg(const std::string& svg) {
    // A tag is an optional '/', a name, double-quoted attributes without '<', and an optional
    // self-closing '/'. Comments, processing instructions and single-quoted attributes do not
    // match, so they show up as a '<' in the text between tags.
    const std::regex tag(R"(<(/?)([A-Za-z][\w:-]*)((?:\s+[\w:-]+="[^"<]*")*)\s*(/?)>)");
    const std::regex attribute(R"(([\w:-]+)="([^"]*)\")");
    const std::regex entity(R"(&(amp|lt|gt|quot|apos);)");
    std::string body = svg;
    // The declaration must be exactly this line, newline included, at the very start.
    const std::string declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    if (body.rfind(declaration, 0) != 0) throw std::runtime_error("no XML declaration");
    body.erase(0, declaration.size());
    std::vector<Element> elements;
    std::vector<std::string> open;
    std::size_t position = 0;
    for (std::sregex_iterator it(body.begin(), body.end(), tag), end; it != end; ++it) {
        const std::smatch& match = *it;
        const std::string between = body.substr(position, static_cast<std::size_t>(match.position()) - position);
        if (between.find('<') != std::string::npos) throw std::runtime_error("not a tag: " + between);
        // The five XML entities are removed before the search, so any '&' that is left begins
        // something else; a bare '>' in text is refused as well.
        const std::string withoutEntities = std::regex_replace(between, entity, "");
        if (withoutEntities.find('&') != std::string::npos || withoutEntities.find('>') != std::string::npos)
            throw std::runtime_error("unescaped text: " + between);
        // Text is stored on the latest element only while some element is open and only if it has
        // none yet, so the element keeps the first run after its start tag.
        if (!elements.empty() && !open.empty() && elements.back().text.empty()) elements.back().text = between;
        position = static_cast<std::size_t>(match.position() + match.length());
        if (match[1] == "/") {
            // An end tag must close the innermost open element.
            if (open.empty() || open.back() != match[2]) throw std::runtime_error("unbalanced </" + match[2].str() + ">");
            open.pop_back();
            continue;
        }
        Element element{match[2], {}, {}};
        const std::string attributes = match[3];
        for (std::sregex_iterator a(attributes.begin(), attributes.end(), attribute), none; a != none; ++a)
            element.attributes[(*a)[1]] = (*a)[2];
        if (elements.empty() && (element.name != "svg" || element.attributes["xmlns"] != "http://www.w3.org/2000/svg"))
            throw std::runtime_error("the root is not an SVG element");
        // A start tag after the root has closed would be a second root.
        if (!elements.empty() && open.empty()) throw std::runtime_error("a second root");
        // Self-closing elements are recorded but never become open.
        if (match[4] != "/") open.push_back(element.name);
        elements.push_back(element);
    }
    if (!open.empty()) throw std::runtime_error("<" + open.back() + "> not closed");
    // Only spaces and newlines may follow the root.
    if (body.find_first_not_of(" \n", position) != std::string::npos) throw std::runtime_error("text after the root");
    return elements;
}

std::vector<Element> OfClass(const std::vector<Element>& elements, const std::string& cls) {
    std::vector<Element> found;
    for (const Element& e : elements)
        if (e.attributes.count("class") && e.attributes.at("class") == cls) found.push_back(e);
    return found;
}

struct Point {
    double x, y;
};

// Reads the points attribute as whitespace-separated "x,y" pairs.
std::vector<Point> Points(const Element& polyline) {
    std::vector<Point> points;
    std::istringstream in(polyline.attributes.at("points"));
    std::string pair;
    while (in >> pair) {
        const std::size_t comma = pair.find(',');
        points.push_back({std::stod(pair.substr(0, comma)), std::stod(pair.substr(comma + 1))});
    }
    return points;
}

double Attribute(const Element& e, const std::string& name) { return std::stod(e.attributes.at(name)); }

// The CSV goes to a stream that is thrown away; only the plot file named in the parsed options is
// read.
std::vector<Element> PlotOf(const std::vector<std::string>& arguments) {
    std::ostringstream out;
    const AnalyserOptions options = ParseOptions(arguments);
    AnalyseFrames(options, out);
    return ParseSvg(test::ReadBytes(options.plotFile));
}

// Over the frames: the level as a line, the threshold as a line that the levels of the
// ticks over it lie above, and a mark on each tick that triggers, where its level is.
TEST(SvgPlot, DrawsTheLevelTheThresholdAndTheTriggers) {
    ScratchDirectory directory;
    // A name with '&' and an apostrophe, copied from frame 0, checks that the title escapes both
    // characters.
    const std::string plot = directory.File("Tom & Jerry's garden.svg");
    std::vector<std::string> arguments = {"--threshold", "7.5%", "--plot", plot};
    const std::vector<std::string> frames = SampleFrames("frames-ppm", "ppm");
    const std::string frame = directory.File("Tom & Jerry's garden.ppm");
    std::filesystem::copy_file(PathFromUtf8(frames[0]), PathFromUtf8(frame));
    arguments.push_back(frame);
    arguments.insert(arguments.end(), frames.begin() + 1, frames.end());
    const std::vector<Element> svg = PlotOf(arguments);

    const std::vector<Element> titles = OfClass(svg, "title");
    ASSERT_EQ(titles.size(), 1u);
    EXPECT_NE(titles[0].text.find("Tom &amp; Jerry&apos;s garden.ppm"), std::string::npos) << titles[0].text;

    const std::vector<Element> levels = OfClass(svg, "level");
    ASSERT_EQ(levels.size(), 1u);
    EXPECT_EQ(levels[0].name, "polyline");
    const std::vector<Point> points = Points(levels[0]);
    ASSERT_EQ(points.size(), 8u);
    // Ticks run left to right in frame order.
    for (std::size_t i = 1; i < points.size(); ++i) EXPECT_GT(points[i].x, points[i - 1].x);

    const std::vector<Element> thresholds = OfClass(svg, "threshold");
    ASSERT_EQ(thresholds.size(), 1u);
    // At 7.5 %, frames 3 and 5 are over the threshold. Because SVG y grows downward, a level above
    // the line has a smaller y.
    const double thresholdY = Attribute(thresholds[0], "y1");
    const std::string over = "00010100";  // levels 0.097 and 0.078 exceed 7.5 %
    for (std::size_t i = 0; i < points.size(); ++i)
        EXPECT_EQ(points[i].y < thresholdY, over[i] == '1') << "frame " << i;

    // Each trigger is a circle at its tick's point on the level line, so frames 3 and 5 give the
    // two marks.
    const std::vector<Element> triggers = OfClass(svg, "trigger");
    ASSERT_EQ(triggers.size(), 2u);
    EXPECT_DOUBLE_EQ(Attribute(triggers[0], "cx"), points[3].x);
    EXPECT_DOUBLE_EQ(Attribute(triggers[0], "cy"), points[3].y);
    EXPECT_DOUBLE_EQ(Attribute(triggers[1], "cx"), points[5].x);

    EXPECT_TRUE(OfClass(svg, "changed-share").empty()) << "no rule uses the changed share";
    EXPECT_TRUE(OfClass(svg, "min-changed").empty());
}

// The changed share joins when a rule uses it; confirming ticks do not trigger.
TEST(SvgPlot, DrawsTheChangedShareWhenARuleUsesIt) {
    ScratchDirectory directory;
    const std::string plot = directory.File("plot.svg");
    std::vector<std::string> arguments = {"--min-changed", "10", "--light-veto", "95", "--confirm", "2", "--plot", plot};
    for (const std::string& frame : SampleFrames("frames-ppm", "ppm")) arguments.push_back(frame);
    const std::vector<Element> svg = PlotOf(arguments);

    // With --min-changed and --light-veto in use, the changed share is drawn, along with one
    // horizontal line for each of these limits.
    const std::vector<Element> shares = OfClass(svg, "changed-share");
    ASSERT_EQ(shares.size(), 1u);
    const std::vector<Point> points = Points(shares[0]);
    ASSERT_EQ(points.size(), 8u);
    const std::vector<Element> minimum = OfClass(svg, "min-changed"), veto = OfClass(svg, "light-veto");
    ASSERT_EQ(minimum.size(), 1u);
    ASSERT_EQ(veto.size(), 1u);
    EXPECT_LT(Attribute(veto[0], "y1"), Attribute(minimum[0], "y1")) << "95 % lies above 10 %";
    EXPECT_LT(points[3].y, Attribute(minimum[0], "y1")) << "the bird's first frame changed 91 %";
    EXPECT_GT(points[6].y, Attribute(minimum[0], "y1")) << "its last only 6 %";
    // Frames 3-5 are motion: confirming, motion, confirming; frame 6 is too small.
    EXPECT_EQ(OfClass(svg, "trigger").size(), 1u);
}

// With recorded times the level is drawn over the seconds: a slow tick leaves a wider gap.
TEST(SvgPlot, SpacesTicksByTheirRecordedTimes) {
    // Four ticks at 0, 1, 2 and 4 seconds, all at level 0.01, below the 0.02 threshold. The last
    // gap must be twice the first, and no trigger may be drawn.
    std::vector<AnalysedTick> ticks;
    for (const double seconds : {0.0, 1.0, 2.0, 4.0}) {
        AnalysedTick tick;
        tick.frame = static_cast<uint32_t>(ticks.size());
        tick.level = 0.01;
        tick.seconds = seconds;
        ticks.push_back(tick);
    }
    PlotSettings settings;
    settings.title = "a \"quoted\" <title>";
    settings.threshold = 0.02;
    const std::vector<Element> svg = ParseSvg(PlotSvg(ticks, settings));
    const std::vector<Point> points = Points(OfClass(svg, "level").at(0));
    ASSERT_EQ(points.size(), 4u);
    EXPECT_NEAR(points[3].x - points[2].x, 2 * (points[1].x - points[0].x), 0.01);
    // The title's quotes and angle brackets must appear as entities in the raw text.
    EXPECT_EQ(OfClass(svg, "title").at(0).text, "a &quot;quoted&quot; &lt;title&gt;");
    bool seconds = false;
    for (const Element& e : svg) seconds = seconds || e.text == "seconds since the first frame";
    EXPECT_TRUE(seconds);
    EXPECT_TRUE(OfClass(svg, "trigger").empty());

    // Without ticks the plot is still a whole picture.
    EXPECT_NO_THROW(ParseSvg(PlotSvg({}, settings)));
}

// A plot path inside a folder that does not exist must fail with exactly the path followed by ":
// cannot write".
TEST(SvgPlot, ReportsAPlotThatCannotBeWritten) {
    ScratchDirectory directory;
    AnalyserOptions options;
    options.frames = {SampleFrames("frames", "jpg")[0]};
    options.plotFile = directory.File("no-such-folder/plot.svg");
    std::ostringstream out;
    try {
        AnalyseFrames(options, out);
        ADD_FAILURE() << "accepted";
    } catch (const std::runtime_error& error) {
        EXPECT_EQ(std::string(error.what()), options.plotFile + ": cannot write");
    }
}

}  // namespace
}  // namespace kv
