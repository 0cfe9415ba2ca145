/*
 * Lists every setting once as a row: the registry value name it is stored under, its kind, its
 * first-start text and where that default comes from, its bounds, and a function that finds its
 * field in the records. SettingValues and ProgramSettings do all their per-setting work through
 * these rows, either looking one up by id or walking them in order. A compile-time check keeps
 * each row at the position of its id, so lookup is plain indexing. A value is found in the store
 * only by its name, so renaming one leaves the stored value unread and the default in use.
 */
#include "settings/SettingsTable.h"

#include <array>
#include <limits>

namespace kv {

namespace {

// Full int32 bounds, for rows where clamping must never change a value: the window state and
// visibility, and the click positions in the remote windows, which may be negative, as the movie
// button's default Y of -80 shows.
constexpr int32_t Min = std::numeric_limits<int32_t>::min();
// With Min, a row bounded this way records any value that parses, so the parse alone decides what
// such a DecimalNumber row accepts.
constexpr int32_t Max = std::numeric_limits<int32_t>::max();
// Positions share one pair of stored-geometry limits, so the window's and both panels' Left and
// Top rows clamp alike; a stored value outside them is recorded at the nearest bound while the
// store keeps the old number, as Load does not write geometry back.
constexpr int32_t PosMin = StoredPositionMin, PosMax = StoredPositionMax;
// Sizes clamp to their own pair, kept apart from the positions', for every Width and Height row.
constexpr int32_t SizeMin = StoredSizeMin, SizeMax = StoredSizeMax;
// 60 × 60 × 1000 = 3600000; BackgroundStabilityPeriod spans 1000 up to this, and the two movie
// pauses span 0 up to it.
constexpr int32_t Hour = 3600000;  // ms: the longest pause, quiet time or stability period

using K = SettingKind;
using D = DefaultFrom;
using R = SettingsRecords;
using I = SettingId;

// The record field of a row.
#define KV_TEXT(path) [](R& r) { return SettingField{.text = &r.path}; }
// Like KV_TEXT above, each macro makes a capture-free lambda that sets only the named member of
// SettingField to the address of the given path in the records; SettingValues picks the field by
// the row's kind or by which pointer is set, so a row's macro must match its kind.
#define KV_NUMBER(path) [](R& r) { return SettingField{.number = &r.path}; }
// Only MotionThreshold uses this; its double is parsed in the user's number format, and its start
// value, formatted the same way, is its default.
#define KV_FRACTION(path) [](R& r) { return SettingField{.fraction = &r.path}; }
// Geometry fields are filled by SetGeometry only; SetText leaves them alone, and Load reads them
// as DWORDs.
#define KV_GEOMETRY(path) [](R& r) { return SettingField{.geometry = &r.path}; }
// A flag's bool is set by any non-zero number in its text; every flag row's first-start text is
// "0" or "1".
#define KV_FLAG(path) [](R& r) { return SettingField{.flag = &r.path}; }

// Value names are those of the controls that showed the settings when they were first stored:
// the form's name, a dot, the control's name.
constexpr SettingRow Rows[] = {
    // id, value name, kind, first-start text, from, low, high, field
    {I::MonitorInterval, "FormMain.MonitorIntervallComboBox", K::Text, "1 sec", D::Row, 0, 0, KV_TEXT(mainWindow.MonitorInterval)},
    {I::Mode, "FormMain.ModeComboBox", K::Text, "", D::Row, 0, 0, KV_TEXT(mainWindow.Mode)},
    {I::MotionThreshold, "MotionThresholdValue", K::Fraction, nullptr, D::Row, 0, 0, KV_FRACTION(mainWindow.MotionThreshold)},

    {I::WindowState, "FormMain.WindowState", K::Geometry, nullptr, D::Row, Min, Max, KV_GEOMETRY(mainWindow.Window.WindowState)},
    {I::WindowVisible, "FormMain.Visible", K::Geometry, nullptr, D::Row, Min, Max, KV_GEOMETRY(mainWindow.Window.Visible)},
    {I::WindowLeft, "FormMain.Left", K::Geometry, nullptr, D::Row, PosMin, PosMax, KV_GEOMETRY(mainWindow.Window.Left)},
    {I::WindowTop, "FormMain.Top", K::Geometry, nullptr, D::Row, PosMin, PosMax, KV_GEOMETRY(mainWindow.Window.Top)},
    {I::WindowWidth, "FormMain.Width", K::Geometry, nullptr, D::Row, SizeMin, SizeMax, KV_GEOMETRY(mainWindow.Window.Width)},
    {I::WindowHeight, "FormMain.Height", K::Geometry, nullptr, D::Row, SizeMin, SizeMax, KV_GEOMETRY(mainWindow.Window.Height)},

    {I::RightColumnLeft, "FormMain.PanelCenterRight.Left", K::Geometry, nullptr, D::Row, PosMin, PosMax, KV_GEOMETRY(mainWindow.RightColumn.Left)},
    {I::RightColumnTop, "FormMain.PanelCenterRight.Top", K::Geometry, nullptr, D::Row, PosMin, PosMax, KV_GEOMETRY(mainWindow.RightColumn.Top)},
    {I::RightColumnWidth, "FormMain.PanelCenterRight.Width", K::Geometry, nullptr, D::Row, SizeMin, SizeMax, KV_GEOMETRY(mainWindow.RightColumn.Width)},
    {I::RightColumnHeight, "FormMain.PanelCenterRight.Height", K::Geometry, nullptr, D::Row, SizeMin, SizeMax, KV_GEOMETRY(mainWindow.RightColumn.Height)},
    {I::RightColumnTopLeft, "FormMain.PanelCenterRightTop.Left", K::Geometry, nullptr, D::Row, PosMin, PosMax, KV_GEOMETRY(mainWindow.RightColumnTop.Left)},
    {I::RightColumnTopTop, "FormMain.PanelCenterRightTop.Top", K::Geometry, nullptr, D::Row, PosMin, PosMax, KV_GEOMETRY(mainWindow.RightColumnTop.Top)},
    {I::RightColumnTopWidth, "FormMain.PanelCenterRightTop.Width", K::Geometry, nullptr, D::Row, SizeMin, SizeMax, KV_GEOMETRY(mainWindow.RightColumnTop.Width)},
    {I::RightColumnTopHeight, "FormMain.PanelCenterRightTop.Height", K::Geometry, nullptr, D::Row, SizeMin, SizeMax, KV_GEOMETRY(mainWindow.RightColumnTop.Height)},

    {I::MaxExposuresPerRun, "ParamsFormShooting.MaxExposuresPerRunMaskEdit", K::Number, "999", D::Row, 1, 999, KV_NUMBER(shooting.MaxExposuresPerRun)},
    {I::TriggerButtonPressDownTime, "ParamsFormShooting.TriggerButtonPressDownTimeEdit", K::Number, "100", D::Row, 1, 5000, KV_NUMBER(shooting.TriggerButtonPressDownTime)},
    {I::BeforeTriggerIdlePause, "ParamsFormShooting.BeforeTriggerIdlePauseMaskEdit", K::Number, "0", D::Row, 0, 5000, KV_NUMBER(shooting.BeforeTriggerIdlePause)},
    {I::AfterTriggerIdlePause, "ParamsFormShooting.AfterTriggerIdlePauseEdit", K::Number, "0", D::Row, 0, 5000, KV_NUMBER(shooting.AfterTriggerIdlePause)},
    {I::StopMovieIdlePause, "ParamsFormShooting.StopMovieIdlePauseMaskEdit", K::Number, "3000", D::Row, 0, Hour, KV_NUMBER(shooting.StopMovieIdlePause)},
    {I::AfterMovieIdlePause, "ParamsFormShooting.AfterMovieIdlePauseMaskEdit", K::Number, "3000", D::Row, 0, Hour, KV_NUMBER(shooting.AfterMovieIdlePause)},
    {I::BackgroundStabilityPeriod, "ParamsFormShooting.BackgroundStabilityPeriodMaskEdit", K::Number, "5000", D::Row, 1000, Hour, KV_NUMBER(shooting.BackgroundStabilityPeriod)},
    {I::StayArmedAfterReconnect, "ParamsFormShooting.StayArmedAfterReconnectCheckBox", K::Flag, "1", D::Row, 0, 0, KV_FLAG(shooting.StayArmedAfterReconnect)},
    {I::LivePictureRootPath, "ParamsFormShooting.LivePictureRootPathEdit", K::Text, nullptr, D::PicturesFolder, 0, 0, KV_TEXT(shooting.LivePictureRootPath)},
    {I::LivePictureFilenamePrefix, "ParamsFormShooting.LivePictureFilenamePrefixEdit", K::Text, "img_", D::Row, 0, 0, KV_TEXT(shooting.LivePictureFilenamePrefix)},

    {I::LiveViewWindowTitle, "ParamsFormEosUtility.LiveViewWindowTitleEdit", K::Text, nullptr, D::LiveViewWindowTitle, 0, 0, KV_TEXT(utility.LiveViewWindowTitle)},
    {I::LiveWindowPositionX, "ParamsFormEosUtility.LiveWindowPositionXEdit", K::DecimalNumber, "200", D::Row, Min, Max, KV_NUMBER(utility.LiveWindowPositionX)},
    {I::LiveWindowPositionY, "ParamsFormEosUtility.LiveWindowPositionYEdit", K::DecimalNumber, "200", D::Row, Min, Max, KV_NUMBER(utility.LiveWindowPositionY)},
    {I::RemoteControlWindowTitle, "ParamsFormEosUtility.RemoteControlWindowTitleEdit", K::TrimmedText, "", D::Row, 0, 0, KV_TEXT(utility.RemoteControlWindowTitle)},
    {I::ShutterButtonX, "ParamsFormEosUtility.ShutterButtonXEdit", K::DecimalNumber, "200", D::Row, Min, Max, KV_NUMBER(utility.ShutterButtonX)},
    {I::ShutterButtonY, "ParamsFormEosUtility.ShutterButtonYEdit", K::DecimalNumber, "75", D::Row, Min, Max, KV_NUMBER(utility.ShutterButtonY)},
    {I::MovieRecordButtonWindowTitle, "ParamsFormEosUtility.MovieRecordButtonWindowTitleEdit", K::Text, nullptr, D::LiveViewWindowTitle, 0, 0, KV_TEXT(utility.MovieRecordButtonWindowTitle)},
    {I::MovieRecordButtonX, "ParamsFormEosUtility.MovieRecordButtonXEdit", K::DecimalNumber, "90", D::Row, Min, Max, KV_NUMBER(utility.MovieRecordButtonX)},
    {I::MovieRecordButtonY, "ParamsFormEosUtility.MovieRecordButtonYEdit", K::DecimalNumber, "-80", D::Row, Min, Max, KV_NUMBER(utility.MovieRecordButtonY)},

    {I::ConfirmOn, "ParamsFormTriggerRules.ConfirmCheckBox", K::Flag, "0", D::Row, 0, 0, KV_FLAG(triggerRules.ConfirmOn)},
    {I::ConfirmTicks, "ParamsFormTriggerRules.ConfirmTicksEdit", K::Number, "2", D::Row, 1, 10, KV_NUMBER(triggerRules.ConfirmTicks)},
    {I::MinAreaOn, "ParamsFormTriggerRules.MinAreaCheckBox", K::Flag, "0", D::Row, 0, 0, KV_FLAG(triggerRules.MinAreaOn)},
    {I::MinAreaTenths, "ParamsFormTriggerRules.MinAreaPercentEdit", K::Tenths, "1.0", D::Row, 1, 1000, KV_NUMBER(triggerRules.MinAreaTenths)},
    {I::NoiseFloor, "ParamsFormTriggerRules.NoiseFloorEdit", K::Number, "10", D::Row, 0, 255, KV_NUMBER(triggerRules.NoiseFloor)},
    {I::LightVetoOn, "ParamsFormTriggerRules.LightVetoCheckBox", K::Flag, "0", D::Row, 0, 0, KV_FLAG(triggerRules.LightVetoOn)},
    {I::LightVetoTenths, "ParamsFormTriggerRules.LightVetoPercentEdit", K::Tenths, "25.0", D::Row, 1, 1000, KV_NUMBER(triggerRules.LightVetoTenths)},
    {I::BurstOn, "ParamsFormTriggerRules.BurstCheckBox", K::Flag, "0", D::Row, 0, 0, KV_FLAG(triggerRules.BurstOn)},
    {I::BurstShots, "ParamsFormTriggerRules.BurstShotsEdit", K::Number, "3", D::Row, 1, 20, KV_NUMBER(triggerRules.BurstShots)},
    {I::ActiveHoursOn, "ParamsFormTriggerRules.ActiveHoursCheckBox", K::Flag, "0", D::Row, 0, 0, KV_FLAG(triggerRules.ActiveHoursOn)},
    {I::ActiveFromHour, "ParamsFormTriggerRules.ActiveFromHourEdit", K::Number, "6", D::Row, 0, 23, KV_NUMBER(triggerRules.ActiveFromHour)},
    {I::ActiveToHour, "ParamsFormTriggerRules.ActiveToHourEdit", K::Number, "21", D::Row, 0, 23, KV_NUMBER(triggerRules.ActiveToHour)},
    {I::FramesBeforeShot, "ParamsFormShooting.FramesBeforeShotEdit", K::Number, "0", D::Row, 0, 10, KV_NUMBER(shooting.FramesBeforeShot)},
    {I::FramesAfterShot, "ParamsFormShooting.FramesAfterShotEdit", K::Number, "0", D::Row, 0, 10, KV_NUMBER(shooting.FramesAfterShot)},
    {I::MinFreeDiskSpace, "ParamsFormShooting.MinFreeDiskSpaceEdit", K::Number, "1024", D::Row, 0, 1048576, KV_NUMBER(shooting.MinFreeDiskSpace)},
    {I::DryRun, "FormMain.DryRunMenuItem", K::Flag, "0", D::Row, 0, 0, KV_FLAG(shooting.DryRun)},
    {I::PerPixelBackgroundOn, "ParamsFormTriggerRules.PerPixelBackgroundCheckBox", K::Flag, "0", D::Row, 0, 0, KV_FLAG(triggerRules.PerPixelBackgroundOn)},
    {I::VisitorSizeOn, "ParamsFormTriggerRules.VisitorSizeCheckBox", K::Flag, "0", D::Row, 0, 0, KV_FLAG(triggerRules.VisitorSizeOn)},
    {I::VisitorSizeHundredths, "ParamsFormTriggerRules.VisitorSizePercentEdit", K::Hundredths, "0.5", D::Row, 1, 10000, KV_NUMBER(triggerRules.VisitorSizeHundredths)},
    {I::VisitorMaxOn, "ParamsFormTriggerRules.VisitorMaxCheckBox", K::Flag, "0", D::Row, 0, 0, KV_FLAG(triggerRules.VisitorMaxOn)},
    {I::VisitorMaxPercent, "ParamsFormTriggerRules.VisitorMaxPercentEdit", K::Number, "30", D::Row, 1, 100, KV_NUMBER(triggerRules.VisitorMaxPercent)},
    {I::PersistOn, "ParamsFormTriggerRules.PersistCheckBox", K::Flag, "0", D::Row, 0, 0, KV_FLAG(triggerRules.PersistOn)},
    {I::PersistTicks, "ParamsFormTriggerRules.PersistTicksEdit", K::Number, "2", D::Row, 2, 10, KV_NUMBER(triggerRules.PersistTicks)},
    {I::BusyAreasOn, "ParamsFormTriggerRules.BusyAreasCheckBox", K::Flag, "0", D::Row, 0, 0, KV_FLAG(triggerRules.BusyAreasOn)},
    {I::CameraPicturesFolder, "ParamsFormShooting.CameraPicturesFolderEdit", K::TrimmedText, "", D::Row, 0, 0, KV_TEXT(shooting.CameraPicturesFolder)},
    {I::CameraPictureWait, "ParamsFormShooting.CameraPictureWaitEdit", K::Number, "10", D::Row, 1, 120, KV_NUMBER(shooting.CameraPictureWait)},
    {I::PauseWhenCameraSilent, "ParamsFormShooting.PauseWhenCameraSilentCheckBox", K::Flag, "0", D::Row, 0, 0, KV_FLAG(shooting.PauseWhenCameraSilent)},
    {I::HoursBySunOn, "ParamsFormTriggerRules.HoursBySunCheckBox", K::Flag, "0", D::Row, 0, 0, KV_FLAG(triggerRules.HoursBySunOn)},
    {I::LatitudeTenThousandths, "ParamsFormTriggerRules.LatitudeEdit", K::TenThousandths, "0.0", D::Row, -900000, 900000, KV_NUMBER(triggerRules.LatitudeTenThousandths)},
    {I::LongitudeTenThousandths, "ParamsFormTriggerRules.LongitudeEdit", K::TenThousandths, "0.0", D::Row, -1800000, 1800000, KV_NUMBER(triggerRules.LongitudeTenThousandths)},
    {I::SunriseOffsetMinutes, "ParamsFormTriggerRules.SunriseOffsetEdit", K::DecimalNumber, "0", D::Row, -180, 180, KV_NUMBER(triggerRules.SunriseOffsetMinutes)},
    {I::SunsetOffsetMinutes, "ParamsFormTriggerRules.SunsetOffsetEdit", K::DecimalNumber, "0", D::Row, -180, 180, KV_NUMBER(triggerRules.SunsetOffsetMinutes)},
    {I::IntervalShots, "ParamsFormShooting.IntervalShotsEdit", K::Number, "0", D::Row, 0, 1440, KV_NUMBER(shooting.IntervalShots)},
};

#undef KV_TEXT
#undef KV_NUMBER
#undef KV_FRACTION
#undef KV_GEOMETRY
#undef KV_FLAG

// Walks every row at compile time, comparing its position with its id's numeric value; a row out
// of order or a duplicated id makes it false.
constexpr bool RowsFollowTheIds() {
    for (size_t i = 0; i < std::size(Rows); ++i)
        if (static_cast<size_t>(Rows[i].id) != i) return false;
    return true;
}

// SettingRowOf and the texts kept by SettingValues both index by id, so a mismatch fails the build
// instead of finding another setting's row; a new setting needs its id and its row at the same
// position.
static_assert(RowsFollowTheIds(), "one row per id, in the order of the ids");

}  // namespace

// Load walks these rows in this order. A row's first-start text goes through SetText just like a
// stored one, so "1.0" for a Tenths row is parsed into its record. A null text with D::Row gives
// an empty text, except on the fraction row, whose default is its record's start value. Both
// remote window titles that name D::LiveViewWindowTitle start from the same text.
std::span<const SettingRow> SettingsTable() { return Rows; }

// The id must be one of the table's; the static_assert makes the row found at its position the row
// of that id.
const SettingRow& SettingRowOf(SettingId id) { return Rows[static_cast<size_t>(id)]; }

}  // namespace kv
