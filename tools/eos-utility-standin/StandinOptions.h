#pragma once

// The stand-in's command line and scene script, parsed into plain data. No Win32 here, so the
// parsing is tested natively as well.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace kv::standin {

// A bad option or script statement; the message says which and why.
class OptionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct Point {
    int32_t x = 0, y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

struct Size {
    int32_t width = 0, height = 0;
    friend bool operator==(const Size&, const Size&) = default;
};

// An object that enters the picture at `at`, glides from `from` to `to` during `over`
// milliseconds (or stays at `from`), and leaves at `until` (never when absent). With `every`
// the same visit comes again every that many milliseconds. With `shade` it is a shadow (of a
// cloud, say): the pixels under it keep their texture, offset by that many grey levels.
struct SceneObject {
    uint32_t at = 0;
    Point from;
    Size size;
    Point to;
    uint32_t over = 1000;
    std::optional<uint32_t> until;
    uint32_t color = 0x503020;  // 0xRRGGBB
    std::optional<uint32_t> every;
    std::optional<int32_t> shade;
    friend bool operator==(const SceneObject&, const SceneObject&) = default;
};

// From `at` on, every pixel is offset by `by` grey levels (replaces the earlier offset).
struct BrightnessChange {
    uint32_t at = 0;
    int32_t by = 0;
    friend bool operator==(const BrightnessChange&, const BrightnessChange&) = default;
};

// From `at` on, the sensor noise has this amplitude (0: a perfectly still picture).
struct NoiseChange {
    uint32_t at = 0;
    int32_t amount = 0;
    friend bool operator==(const NoiseChange&, const NoiseChange&) = default;
};

// Leaves that sway in the wind over the rectangle from `corner` of `size`, from the start:
// each block of LeavesBlock pixels shows the background shifted by up to `sway` pixels along
// a direction of its own, swinging once in about `period` ms with a phase of its own.
inline constexpr int32_t LeavesBlock = 12;
struct SceneLeaves {
    Point corner;
    Size size;
    int32_t sway = 0;
    uint32_t period = 0;
    friend bool operator==(const SceneLeaves&, const SceneLeaves&) = default;
};

struct SceneScript {
    std::vector<SceneObject> objects;
    std::vector<BrightnessChange> brightness;
    std::vector<NoiseChange> noise;
    std::vector<SceneLeaves> leaves;
};

// Something done to the stand-in's windows at a time after its start.
enum class WindowActionKind {
    CloseLiveView,
    CloseRemote,
    HideLiveView,
    HideRemote,
    ShowLiveView,
    ShowRemote,
    MoveLiveView,
    MoveRemote,
    ResizePicture,
    BlackPicture,  // the live picture turns black until live-picture (a camera gone to sleep)
    LivePicture,
    Exit,
    SkipPictures,  // the next `count` presses of the shutter leave no picture
    CameraSilent,  // the camera's pictures are no longer written until camera-answers
    CameraAnswers
};

// The stand-in's top-level windows also run an action at once when it is posted to them as
// this message (WM_APP + 0x4B56): wParam the WindowActionKind, lParam for the moves the
// position and for resize-picture the size, x or width in the low 16 bits, for skip-pictures
// the count.
inline constexpr uint32_t ActionMessage = 0x8000 + 0x4B56;

struct WindowAction {
    uint32_t at = 0;
    WindowActionKind kind = WindowActionKind::Exit;
    Point position;      // for the moves
    Size size;           // for resize-picture
    uint32_t count = 0;  // for skip-pictures
    friend bool operator==(const WindowAction&, const WindowAction&) = default;
};

// The name used on the command line and in the log ("close-live-view", ...).
std::string_view ActionName(WindowActionKind kind);

struct StandinOptions {
    bool help = false;
    Size picture{1024, 680};
    int32_t fps = 15;
    uint32_t seed = 1;
    int32_t noise = 3;
    std::string camera = "EOS 500D";
    bool german = false;
    bool noRemote = false;
    std::optional<std::string> liveViewTitle;  // default by language
    bool pictureFrame = false;                 // a one-pixel frame around the picture window
    Point liveViewPosition{20, 20};
    std::optional<Point> remotePosition;  // default: right of the live-view window
    uint32_t shotInterval = 250;          // 0: one exposure per press
    uint32_t shotBlackout = 0;            // ms the live picture stays black after an exposure
    std::string logPath;                  // UTF-8; empty: no log
    // The camera's pictures: after each exposure a JPEG of the live picture (and with
    // cameraRaw a raw file before it) in <cameraPictures>\<yyyy_MM_dd>\IMG_<NNNN>, written
    // cameraPictureDelay ms later. UTF-8; empty: none.
    std::string cameraPictures;
    uint32_t cameraPictureDelay = 300;
    bool cameraRaw = false;
    SceneScript scene;
    std::vector<WindowAction> actions;  // sorted by time
};

// Parses the arguments after the program name. Throws OptionError. A --scene-file is read
// through readFile (UTF-8 path in, contents out; it throws when the file cannot be read).
StandinOptions ParseOptions(const std::vector<std::string>& args,
                            std::string (*readFile)(const std::string& path) = nullptr);

// Parses scene statements, one per line or separated by ';'; '#' starts a comment.
// Errors name the statement's number within the text and the source (e.g. "--scene").
SceneScript ParseSceneScript(std::string_view text, std::string_view source);

// The --help text.
std::string_view UsageText();

}  // namespace kv::standin
