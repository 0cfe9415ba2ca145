// eos-utility-standin: takes the place of EOS Utility's windows for demos and end-to-end tests.
//
// It shows a top-level window titled "Remote Live View window" (with --german
// "Remote Live View-Fenster") holding a separate picture window and a "Movie rec." button
// window, and a remote-control window titled by --camera (default "EOS 500D") holding a
// "Shutter" button window. The children are laid out so that the default positions, counted
// from each window's outer top-left corner (negative values from the right or bottom edge),
// land on them: picture 200/200 and movie button 90/-80 in the live-view window, shutter
// 200/75 in the remote-control window.
//
// The picture is a textured background with grey sensor noise, repainted --fps times a
// second from an off-screen buffer; a scene script adds leaves swaying in the wind, and
// objects, brightness and noise changes at given milliseconds after start. A posted or real
// left-button down on the shutter exposes at once and, while held, every --shot-interval ms; a
// click (down, then up) on the movie button starts or stops a recording, shown as "REC mm:ss"
// in the live-view window.
//
// Options:
//   --picture WxH        live picture size in pixels (16..4096 each; default 1024x680)
//   --fps N              picture repaints per second (1..60; default 15)
//   --seed N             seed of the background texture and the sensor noise (default 1)
//   --noise N            sensor-noise amplitude in grey levels (0..64; default 3; 0 = still)
//   --scene TEXT         scene script, statements separated by ';' or new lines
//   --scene-file PATH    scene script from a UTF-8 file
//   --camera TEXT        title of the remote-control window (default "EOS 500D")
//   --german             live-view window titled "Remote Live View-Fenster"
//   --live-view-title T  live-view window titled T instead
//   --picture-frame      a one-pixel frame around the picture window (it is 2 pixels larger)
//   --no-remote          no remote-control window
//   --live-view-pos X,Y  screen position of the live-view window (default 20,20)
//   --remote-pos X,Y     screen position of the remote-control window (default: right of it)
//   --shot-interval MS   a held shutter exposes at once and then every MS (default 250);
//                        0 = one exposure per press
//   --shot-blackout MS   the live picture stays black for MS after each exposure, as a
//                        camera's live view does while it takes the picture (default 0)
//   --log PATH           CSV event log, one flushed line per event
//   --camera-pictures DIR
//                        after each exposure the camera's picture, a JPEG of the scene at
//                        that moment, as DIR\<yyyy_MM_dd>\IMG_<NNNN>.JPG (numbered on after
//                        the files there), written in two parts 100 ms apart
//   --camera-picture-delay MS
//                        from the exposure to the picture's first part (default 300)
//   --camera-raw         a raw IMG_<NNNN>.CR2 written just before each JPEG
//   --at MS:ACTION       at MS after start: close-live-view, close-remote, hide-live-view,
//                        hide-remote, show-live-view, show-remote, exit,
//                        move-live-view:X,Y, move-remote:X,Y or
//                        resize-picture:WxH (a new picture size; the window grows
//                        or shrinks around it), skip-pictures:N (the next N presses
//                        leave no picture), camera-silent, camera-answers (repeatable)
//   --exit-after MS      the same as --at MS:exit
//   --help               the usage text
//
// Scene statements (times in ms after start, positions in picture pixels, '#' comments):
//   object at=MS pos=X,Y size=W,H [to=X,Y] [over=MS] [until=MS] [every=MS] [color=RRGGBB]
//                              (every: the visit from at to until repeats every MS)
//   brightness at=MS by=N      (-255..255, replaces the earlier offset)
//   noise at=MS amount=N       (0..64)
//   leaves area=X,Y,W,H sway=N period=MS
//                              (from the start, blocks of 12 pixels of the area show the
//                              background shifted by up to N pixels, swinging in about MS)
// Example: --scene "object at=2000 pos=10,40 size=60,40 to=300,40 over=1500 until=6000"
//
// Log: CSV with the header tick,local_time,elapsed_ms,source,event,x,y,detail; tick is
// GetTickCount's count to the millisecond (as Kestrelview keeps it), local_time
// "yyyy-mm-dd hh:mm:ss.zzz", elapsed_ms since start. Lines:
//   standin,start (detail: window handles and picture size), standin,exit
//   shutter|movie|picture,down|up|move,x,y,wparam=N   every mouse message reaching a button
//                                                      or the picture
//   shutter,exposure (detail: count)   movie,record-start|record-stop (detail: recording no.)
//   scene,object-enter|object-stop|object-leave,x,y (detail: object number and size)
//   scene,brightness|noise (detail: value)   action,<action>[,x,y]   live-view|remote,closed
//   camera,picture (detail: the JPEG's path, once complete)   camera,picture-failed (detail: why)
//   camera,press-skipped (detail: press=N)
//
// Exit status: 0 after a clean end (both windows closed, or the exit action), 2 for bad
// options, 1 when the windows or the log cannot be made.
#include "platform/FilePath.h"
#include "platform/win32/Utf.h"
#include "tools/eos-utility-standin/EventLog.h"
#include "tools/eos-utility-standin/StandinOptions.h"
#include "tools/eos-utility-standin/StandinWindows.h"

#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

namespace {

std::string ReadTextFile(const std::string& path) {
    std::ifstream in(kv::platform::PathFromUtf8(path), std::ios::binary);
    if (!in) throw kv::standin::OptionError("--scene-file: cannot read " + path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> Arguments() {
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> args;
    for (int i = 1; wide && i < count; ++i) args.push_back(kv::platform::win32::WideToUtf8(wide[i]));
    if (wide) LocalFree(wide);
    return args;
}

}  // namespace

int main() {
    kv::standin::StandinOptions options;
    try {
        options = kv::standin::ParseOptions(Arguments(), ReadTextFile);
    } catch (const kv::standin::OptionError& e) {
        std::fprintf(stderr, "eos-utility-standin: %s\n", e.what());
        return 2;
    }
    if (options.help) {
        std::fwrite(kv::standin::UsageText().data(), 1, kv::standin::UsageText().size(), stdout);
        return 0;
    }
    // Physical pixels, as a DPI-aware program reading the windows sees them.
    SetProcessDPIAware();
    try {
        const auto log = options.logPath.empty() ? std::make_unique<kv::standin::EventLog>()
                                                 : std::make_unique<kv::standin::EventLog>(options.logPath);
        return kv::standin::RunStandin(options, *log);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "eos-utility-standin: %s\n", e.what());
        return 1;
    }
}
