// mog2_reference: the reference line of the real-footage evaluation. OpenCV's adaptive
// mixture-of-Gaussians background (MOG2, history 500, shadows off) on each frame of a
// recorded folder, a 3x3 opening, and the largest connected region of foreground as the
// trigger: a tick triggers when that region covers at least P % of the monitored pixels.
//   mog2_reference [--region P%] [--area "x,y x,y x,y[;...]"] FOLDER
// Prints CSV, frame,file,region,motion (region: the largest region's share, 0.01 is 1 %),
// which tests/benchmarks/scene-counts.awk counts like the analyser's output.
#include "picture/Picture.h"
#include "tools/kestrelview-motion/AreaParser.h"
#include "tools/kestrelview-motion/FrameReader.h"
#include "tools/kestrelview-motion/RecordedFolder.h"

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#include <opencv2/video/background_segm.hpp>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr int History = 500;
constexpr double VarianceThreshold = 16;  // OpenCV's default

constexpr const char* Usage = "usage: mog2_reference [--region P%] [--area \"x,y x,y x,y[;...]\"] FOLDER";

struct Options {
    double region = 0.003;
    std::string area;  // empty: the whole picture
    std::string folder;
};

double ShareOption(const std::string& text) {
    std::size_t used = 0;
    const double value = std::stod(text, &used);
    const bool percent = used + 1 == text.size() && text.back() == '%';
    if (!percent && used != text.size()) throw std::runtime_error("--region: '" + text + "' is not a share");
    return percent ? value / 100 : value;
}

Options ParseOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--region" && i + 1 < argc) {
            options.region = ShareOption(argv[++i]);
        } else if (argument == "--area" && i + 1 < argc) {
            options.area = argv[++i];
        } else if (argument.starts_with("--") || !options.folder.empty()) {
            throw std::runtime_error(Usage);
        } else {
            options.folder = argument;
        }
    }
    if (options.folder.empty()) throw std::runtime_error(Usage);
    return options;
}

// The picture (blue, green, red rows) as an OpenCV matrix sharing its pixels.
cv::Mat Wrap(const kv::Picture& picture) {
    return cv::Mat(picture.Height(), picture.Width(), CV_8UC3, const_cast<uint8_t*>(picture.Data()));
}

cv::Mat AreaMask(const std::string& area, cv::Size size) {
    if (area.empty()) return cv::Mat(size, CV_8UC1, cv::Scalar(255));
    cv::Mat mask(size, CV_8UC1, cv::Scalar(0));
    std::vector<std::vector<cv::Point>> polygons;
    for (const auto& polygon : kv::ParseArea(area)) {
        auto& points = polygons.emplace_back();
        for (const kv::Vertex& v : polygon) points.emplace_back(v.x, v.y);
    }
    cv::fillPoly(mask, polygons, cv::Scalar(255));
    return mask;
}

// The largest 8-connected region of the foreground, in pixels.
int LargestRegion(const cv::Mat& foreground) {
    cv::Mat labels, stats, centroids;
    const int count = cv::connectedComponentsWithStats(foreground, labels, stats, centroids, 8, CV_32S);
    int largest = 0;
    for (int label = 1; label < count; ++label) largest = std::max(largest, stats.at<int>(label, cv::CC_STAT_AREA));
    return largest;
}

void Run(const Options& options) {
    const auto frames = kv::ReadRecordedFolder(options.folder);
    const cv::Ptr<cv::BackgroundSubtractorMOG2> model =
        cv::createBackgroundSubtractorMOG2(History, VarianceThreshold, /*detectShadows=*/false);
    const cv::Mat opening = cv::getStructuringElement(cv::MORPH_RECT, cv::Size(3, 3));
    cv::Mat mask, foreground;
    double monitored = 0;
    std::cout << "frame,file,region,motion\n";
    for (std::size_t index = 0; index < frames.size(); ++index) {
        const kv::Picture picture = kv::ReadFrame(frames[index].file);
        const cv::Mat frame = Wrap(picture);
        if (mask.empty()) {
            mask = AreaMask(options.area, frame.size());
            monitored = std::max(1, cv::countNonZero(mask));
        }
        model->apply(frame, foreground);
        cv::morphologyEx(foreground, foreground, cv::MORPH_OPEN, opening);
        foreground &= mask;
        // On the first frame the model has learnt nothing and calls everything foreground;
        // like the analyser's first tick, which has no picture to compare with, it is quiet.
        const double region = index == 0 ? 0 : LargestRegion(foreground) / monitored;
        char share[32];
        std::snprintf(share, sizeof share, "%.6f", region);
        std::cout << index << ',' << frames[index].file << ',' << share << ',' << (region >= options.region ? 1 : 0)
                  << '\n';
    }
}

}  // namespace

int main(int argc, char** argv) {
    try {
        Run(ParseOptions(argc, argv));
        return 0;
    } catch (const std::exception& error) {
        std::cerr << "mog2_reference: " << error.what() << '\n';
        return 2;
    }
}
