#pragma once

#include "settings/ShootingParams.h"
#include "settings/TriggerRuleParams.h"
#include "settings/UtilityInterfaceParams.h"
#include "settings/WindowGeometry.h"

#include <cstdint>
#include <span>
#include <string>

namespace kv {

// What the main window keeps between runs.
struct MainWindowSettings {
    // The texts of the selected items, as stored (the mode in the language of the run that
    // stored it); matched against the items ignoring letter case.
    std::string MonitorInterval;
    std::string Mode;
    // A fraction, 0.05 is 5 %. A stored text that is no number keeps this value.
    double MotionThreshold = 0.05;
    FormGeometry Window;
    // The right-hand column and its upper panel.
    PanelGeometry RightColumn;
    PanelGeometry RightColumnTop;

    friend bool operator==(const MainWindowSettings&, const MainWindowSettings&) = default;
};

// Every record the settings store fills.
struct SettingsRecords {
    MainWindowSettings mainWindow;
    ShootingParams shooting;
    UtilityInterfaceParams utility;
    TriggerRuleParams triggerRules;
};

// One per stored setting; the rows of SettingsTable() are in this order.
enum class SettingId {
    MonitorInterval, Mode, MotionThreshold,
    WindowState, WindowVisible, WindowLeft, WindowTop, WindowWidth, WindowHeight,
    RightColumnLeft, RightColumnTop, RightColumnWidth, RightColumnHeight,
    RightColumnTopLeft, RightColumnTopTop, RightColumnTopWidth, RightColumnTopHeight,
    MaxExposuresPerRun, TriggerButtonPressDownTime, BeforeTriggerIdlePause, AfterTriggerIdlePause,
    StopMovieIdlePause, AfterMovieIdlePause, BackgroundStabilityPeriod, StayArmedAfterReconnect,
    LivePictureRootPath, LivePictureFilenamePrefix,
    LiveViewWindowTitle, LiveWindowPositionX, LiveWindowPositionY, RemoteControlWindowTitle,
    ShutterButtonX, ShutterButtonY, MovieRecordButtonWindowTitle, MovieRecordButtonX, MovieRecordButtonY,
    ConfirmOn, ConfirmTicks, MinAreaOn, MinAreaTenths, NoiseFloor, LightVetoOn, LightVetoTenths,
    BurstOn, BurstShots, ActiveHoursOn, ActiveFromHour, ActiveToHour,
    FramesBeforeShot, FramesAfterShot, MinFreeDiskSpace, DryRun,
    PerPixelBackgroundOn, VisitorSizeOn, VisitorSizeHundredths, VisitorMaxOn, VisitorMaxPercent, PersistOn, PersistTicks,
    BusyAreasOn, CameraPicturesFolder, CameraPictureWait, PauseWhenCameraSilent,
    HoursBySunOn, LatitudeTenThousandths, LongitudeTenThousandths, SunriseOffsetMinutes, SunsetOffsetMinutes,
    IntervalShots,
};

// How a setting is stored and what its record field holds.
enum class SettingKind {
    Text,           // REG_SZ; the field holds the text as typed
    TrimmedText,    // REG_SZ; the field holds it without blanks and control characters around it
    Number,         // REG_SZ holding an int32: decimal, or hexadecimal after "$" or "0x"; clamped
    DecimalNumber,  // REG_SZ holding a decimal int32; clamped
    Tenths,          // REG_SZ holding a decimal number with at most one digit after a point, "0.3"
                     // (a comma is read as the point); the field holds tenths (3); clamped; the text
                     // is kept with a point ("1" becomes "1.0")
    Hundredths,      // the same with two digits, "0.25": the field holds hundredths (25)
    TenThousandths,  // the same with four digits, "52.5200": the field holds ten-thousandths
    Fraction,       // REG_SZ holding a number in the user's locale format
    Flag,           // REG_SZ holding "1" (on) or "0"; any other number is on, no number keeps the field
    Geometry,       // REG_DWORD; clamped; a missing value keeps the window's own
};

// Where a text setting's first-start value comes from when the row itself does not give it.
enum class DefaultFrom { Row, PicturesFolder, LiveViewWindowTitle };

// The record field of a row: exactly one pointer is set, the one its kind needs.
struct SettingField {
    std::string* text = nullptr;
    int32_t* number = nullptr;
    double* fraction = nullptr;
    bool* flag = nullptr;
    std::optional<int32_t>* geometry = nullptr;
};

struct SettingRow {
    SettingId id;
    // The registry value name, exactly as stored.
    const char* name;
    SettingKind kind;
    // The first-start text of a REG_SZ row (a Fraction row formats its record's start value).
    const char* defaultText;
    DefaultFrom defaultFrom;
    // The clamp of Number, DecimalNumber, fixed-point and Geometry rows (a fixed-point row's in
    // its units: a Hundredths row's in hundredths).
    int32_t low, high;
    SettingField (*field)(SettingsRecords&);
};

// The digits after the point of a number with a fixed point; 0 for any other kind.
constexpr int DecimalsOf(SettingKind kind) {
    switch (kind) {
        case SettingKind::Tenths: return 1;
        case SettingKind::Hundredths: return 2;
        case SettingKind::TenThousandths: return 4;
        default: return 0;
    }
}

// A row of this kind holds a number that is checked against its bounds: Number, DecimalNumber
// and the fixed-point kinds.
constexpr bool HoldsNumber(SettingKind kind) {
    return kind == SettingKind::Number || kind == SettingKind::DecimalNumber || DecimalsOf(kind) > 0;
}

// The stored settings, one row each, in the order of SettingId.
std::span<const SettingRow> SettingsTable();
const SettingRow& SettingRowOf(SettingId id);

}  // namespace kv
