#pragma once

#include "texts/Texts.h"

#include <cstdint>
#include <string>

namespace kv {

// How EOS Utility's windows are found: window titles and positions inside them. Held by the
// program's settings, loaded from the settings table and changed through it by the interface
// settings dialog; a stored position that is no number keeps the start value below.
//
// Positions are pixels from the top-left corner of the window's outer rectangle; a negative
// value counts back from the right (x) or bottom (y) edge.
struct UtilityInterfaceParams {
    // The text of the live-view title edit as typed (not trimmed).
    // The default is the title of EOS Utility's live-view window, which also holds the movie
    // record button; the program's settings give it in the user's language.
    std::string LiveViewWindowTitle = Text(TextId::DefaultLiveViewWindowTitle, Language::English);
    int32_t LiveWindowPositionX = 200;
    int32_t LiveWindowPositionY = 200;
    // The camera type: EOS Utility shows it in the remote-control window's title. Trimmed.
    std::string RemoteControlWindowTitle;
    int32_t ShutterButtonX = 200;
    int32_t ShutterButtonY = 75;
    // The text of the movie-button window title edit as typed (not trimmed).
    std::string MovieRecordButtonWindowTitle = Text(TextId::DefaultLiveViewWindowTitle, Language::English);
    int32_t MovieRecordButtonX = 90;
    int32_t MovieRecordButtonY = -80;

    friend bool operator==(const UtilityInterfaceParams&, const UtilityInterfaceParams&) = default;
};

}  // namespace kv
