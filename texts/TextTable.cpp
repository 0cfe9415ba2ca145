/*
 * Holds all texts that this table knows in both languages as one compile-time array, with one
 * TextRow per TextId, and each row giving the identifier, its English text and its German text.
 * The array's length is TextId::Count, so a row beyond that count fails to compile. TextTable
 * hands out a read-only view of that array. Many texts hold printf-style placeholders such as %s
 * and %d, so when one text of such a row is edited, the other should keep the same placeholders in
 * the same order.
 */
#include "texts/Texts.h"

#include <array>
#include <cstddef>

namespace kv {
namespace {

// Multi-line texts separate their lines with '\n' (see TextLines); '\r' inside a line is the
// line break of a message box.
constexpr std::array<TextRow, static_cast<std::size_t>(TextId::Count)> Rows{{
    {TextId::RecordingMovie, "Recording movie", "Movieaufnahme"},
    {TextId::RecordMovie, "Record movie", "Movie aufnehmen"},
    {TextId::AutoMovieActive, "Auto movie active", "Auto-Movie aktiv"},
    {TextId::ActivateAutoMovie, "Activate auto movie", "Auto-Movie aktivieren"},
    {TextId::TriggeringPhoto, "Triggering photo", "Aufnahme wird ausgelöst"},
    {TextId::TriggerPhoto, "Trigger photo", "Aufnahme auslösen"},
    {TextId::AutoShootingActive, "Auto shooting active", "Auto-Aufnahme aktiv"},
    {TextId::ActivateAutoShooting, "Activate auto shooting", "Auto-Aufnahme aktivieren"},
    {TextId::MainWindowCaption, "Kestrelview", "Kestrelview"},
    {TextId::ModeLabel, "Mode:", "Modus:"},
    {TextId::MotionLevelLabel, "Motion level:", "Bewegungsstärke:"},
    {TextId::MotionThresholdLabel, "Motion threshold:", "Auslöseschwelle:"},
    {TextId::ThresholdDragHint, "(also drag with mouse to adjust)", "(zum Einstellen mit der Maus ziehen)"},
    {TextId::MonitorIntervalLabel, "Monitor interval:", "Arbeitstakt:"},
    {TextId::MotionAnalysisCaption, "Motion analysis", "Bewegungserkennung"},
    {TextId::MonitoredAreaCaption, "Monitored area", "Markierter Bildbereich"},
    {TextId::LiveViewPictureCaption, "EOS Utility Live view picture", "EOS Utility Live View Bild"},
    {TextId::AreaDrawingHint, "(draw selection polygon to reduce monitored area, clear with ESC)",
     "(Bildbereich markieren mit Auswahlpolygon, \"alles\" mit ESC)"},
    {TextId::SettingsMenu, "&Settings", "&Einstellungen"},
    {TextId::CameraTypeMenuItem, "&Camera type", "&Kameratyp"},
    {TextId::ShootingMenuItem, "&Shooting", "&Aufnahme"},
    {TextId::EosUtilityMenuItem, "EOS &Utility", "EOS &Utility"},
    {TextId::HelpMenu, "&Help", "&Hilfe"},
    {TextId::OnlineHelpMenuItem, "Online &Help", "Online &Hilfe"},
    {TextId::AboutMenuItem, "&About Kestrelview", "&Über Kestrelview"},
    {TextId::ShotLimitReached, "Kestrelview: Limit of %d pictures reached, auto shooting deactivated!",
     "Kestrelview: Anzahl von %d Bildern ist erreicht, automatische Aufnahme wird deaktiviert!"},
    {TextId::SwitchToMovieModeInstructions,
     "- Set your camera to MOVIE mode.\r- Set your remote control software to movie mode",
     "- Stellen Sie die Kamera auf den MOVIE-Modus.\r- Stellen Sie die Fernsteuer-Software in den MOVIE-Modus"},
    {TextId::SwitchToPhotoModeInstructions,
     "- Set your camera to foto mode.\r- Set your remote control software to foto mode",
     "- Stellen Sie die Kamera auf einen FOTO-Modus.\r- Stellen Sie die Fernsteuer-Software in den FOTO-Modus"},
    {TextId::Connected, "Connected to EOS Utility Live View", "Mit EOS Utility Live View verbunden"},
    {TextId::UtilityInWrongState, "EOS Utility not in correct state: ", "EOS Utility im falschen Zustand: "},
    {TextId::LiveViewNotCaptured, "Could not capture Live View Window", "Kein Zugriff auf Live View Fenster"},
    {TextId::ModeShootPhoto, "Shoot with camera", "Aufnahme mit Kamera"},
    {TextId::ModeSavePicture, "Save live view picture", "Live View Bild speichern"},
    {TextId::ModeSaveAndShoot, "Save live view picture and shoot", "Aufnahme und Live View Bild speichern"},
    {TextId::LiveViewWindowNotFound, "Live view window with title \"%s\" not found",
     "Live view window mit Titel \"%s\" nicht gefunden"},
    {TextId::PictureWindowNotFound, "Picture window not found at %d/%d in live view window",
     "Kein Bildfenster im Live View window bei %d/%d gefunden"},
    {TextId::RemoteControlWindowNotFound, "Remote control window with title \"%s\" not found",
     "Fernaufnahme-Fenster mit Titel \"%s\" nicht gefunden"},
    {TextId::TriggerButtonNotFound, "Trigger button not found at %d/%d in remote control window",
     "Kein Ausl\xC3\xB6seknopf im Fernaufnahme-Fenster bei %d/%d gefunden"},
    {TextId::MovieButtonWindowNotFound, "Movie record button window with title \"%s\" not found",
     "Fenster mit Movie-Aufnahme-Knopf mit Titel \"%s\" nicht gefunden"},
    {TextId::MovieButtonNotFound, "Movie record button not found at %d/%d in remote control window",
     "Kein Movie-Aufnahme-Knopf im Fernaufnahme-Fenster bei %d/%d gefunden"},
    {TextId::NotInPhotoModeToPress, "EOS Utility not in Live View Foto mode!",
     "EOS Utility ist nicht im Live View Foto Modus!"},
    {TextId::NotInPhotoModeToRelease, "EOS Utility not in Live View FOTO mode!",
     "EOS Utility ist nicht im Live View FOTO-Modus!"},
    {TextId::NotInMovieMode, "EOS Utility not in Live View MOVIE  mode!",
     "EOS Utility ist nicht im Live View MOVIE-Modus!"},
    {TextId::NoLiveViewPictureToSave, "There is no live view picture to save",
     "Es gibt kein Live-View-Bild zum Speichern"},
    {TextId::PictureFileNotCreated,
     "Picture file \"%s\" could not be created: ", "Bilddatei \"%s\" kann nicht angelegt werden: "},
    {TextId::PictureFileNotWritten,
     "Picture file \"%s\" could not be written: ", "Bilddatei \"%s\" kann nicht geschrieben werden: "},
    {TextId::InterfaceSettingsCaption, "Interface settings for EOS Utility", "Interface Einstellungen EOS Utility"},
    {TextId::CameraTypeCaption, "Kestrelview - set camera type", "Kestrelview - Kameratyp für EOS Utility einstellen"},
    {TextId::CameraTypeLabel, "Now enter YOUR camera type:", "Geben Sie hier IHREN Kameratyp ein:"},
    {TextId::InstructionsGroup, " Instructions ", " Anleitung "},
    {TextId::CancelButton, "Cancel", "Abbrechen"},
    {TextId::FoldersNotCreated, "Directories \"%s\" could not be created",
     "Verzeichnis \"%s\" kann nicht angelegt werden"},
    {TextId::AboutCaption, "About", "Info über Kestrelview"},
    {TextId::ShootingSettingsCaption, "Shooting settings", "Aufnahme-Einstellungen"},
    {TextId::GeneralGroup, " General ", " Allgemein "},
    {TextId::MaxShotsPerRunLabel, "Max camera shots per run:", "Maximale Anzahl von automatischen Aufnahmen:"},
    {TextId::BackgroundStabilityLabel,
     "Background stability period [ms]:", "Hintergrund als \"stabil\" bewerten nach [ms]:"},
    {TextId::ShootingSequenceGroup, " Shooting sequence ", "Aufnahme-Ablauf "},
    {TextId::PauseBeforeShotLabel,
     "Pause before pressing trigger button [ms]:", "Pause vor \"Drücken\" des Auslösers [ms]:"},
    {TextId::ShutterPressTimeLabel, "Trigger button down time [ms]:", "Auslöser so lange \"drücken\" [ms]:"},
    {TextId::PauseAfterShotLabel, "Ignore motion after a shot [ms]:", "Weitere Bewegung nach Aufnahme ignorieren [ms]:"},
    {TextId::IntervalShotsLabel, "Also a shot every [min, 0 = off]:", "Zusätzlich eine Aufnahme alle [min, 0 = aus]:"},
    {TextId::SavedPicturesGroup, " Saved live view pictures ", " Gespeicherte Live View Bilder "},
    {TextId::PictureFolderLabel,
     "Root path to save live view pictures:", "Basisverzeichnis für gespeicherte Live View Bilder:"},
    {TextId::DayFolderHint, "(A sub directory for current date is always created.)",
     "(Ein Unterverzeichnis für das aktuelle Aufnahmedatum wird immer erzeugt.)"},
    {TextId::FileNamePrefixLabel, "Image file name prefix: ", "Prefix für Bild-Dateinamen: "},
    {TextId::FileNameExampleLabel, "Example for one picture file:", "Beispiel für einen Bild-Dateinamen:"},
    {TextId::MovieSequenceGroup, " Movie sequence ", " Movie-Aufnahme "},
    {TextId::MovieQuietTimeLabel,
     "Stop recording if no motion for [ms]:", "Aufnahme anhalten, wenn so lange keine Bewegung [ms]:"},
    {TextId::PauseAfterMovieLabel, "Ignore motion after recording [ms]:", "Bewegung nach Aufnahme ignorieren [ms]:"},
    {TextId::ContinuousShootingHint,
     "Set camera to \"Continuous shooting\", and a down-pressed trigger button will take many exposures.",
     "Setzen Sie die Kamera auf \"Reihenaufnahme\", dann löst ein länger gedrückter Auslöseknopf "
     "mehrere Aufnahmen aus"},
    {TextId::MovieStabilizeHint, "Enter the time needed to stabilize the Live View Picture after Movie recording.",
     "Geben Sie hier an, wie lange es dauert, bis das Live View Bild nach Moviewaufnahme wieder stabil "
     "ist"},
    {TextId::CameraTypeInstructionsUpper,
     "Enter your camera type\n"
     "1) Connect your camera over USB\n"
     "2) Start EOS Utility\n"
     "3) Choose \"Remote control\" in the main menu\n"
     "4) EOS Utility will show its remote control window, and will display\n"
     "the type of your EOS camera in the title bar. For example: ",
     "Kameratyp einstellen:\n"
     "1) Schliessen Sie die Kamera per USB an den PC an\n"
     "2) Starten Sie EOS Utility\n"
     "3) Wählen Sie im Hauptmenü \"Fernaufnahme\"\n"
     "4) EOS Utility zeigt das Fernsteuerungsfenster, und zeigt\n"
     "  den Kameratyp im Fenstertitel an. Zum Beispiel: "},
    {TextId::CameraTypeInstructionsLower,
     "5) Read out the camera type and enter it into the field below,\n"
     "  EXACT as shown.  (In the example above, it is \"EOS 500D\")",
     "5) Lesen Sie den Kameratyp ab und tragen Sie ihn GENAU SO in das\n"
     "  Textfeld unten ein.  (Im Beispiel oben ist es \"EOS 500D\")"},
    {TextId::Welcome,
     "* * * Welcome to Kestrelview * * *\n"
     "\n"
     "You see this text, because Kestrelview has not yet established\n"
     "a connection to EOS Utility.\n"
     "\n"
     "Kestrelview triggers a CANON EOS DSLR automatically if it \"sees\"\n"
     "motion in the Live View Picture.\n"
     "The CANON software \"EOS Utility\" serves as interface to the camera.\n"
     "\n"
     "Steps to connect to EOS Utility:\n"
     "\n"
     "- Connect your CANON EOS camera over USB cable to your PC\n"
     "  and start EOS Utility in \"Remote Live View Mode\".\n"
     "\n"
     "- Arrange EOS Utility's \"Remote Live View\"- window and the\n"
     "  \"remote control window\" on your desktop. Do NOT minimize them!\n"
     "\n"
     "  - Enter your camera model under \"Settings/camera type\"\n"
     "\n"
     "- Check in Kestrelview under \"Settings/EOS Utility\" window titles\n"
     "  and screen coordinates for the buttons.\n"
     "\n"
     "- Use only the latest release of EOS Utility, at least version 2.8.\n"
     "\n"
     "-  See online documentation under",
     "* * * Willkommen bei Kestrelview * * *\n"
     "\n"
     "Sie sehen dieses Fenster, weil Kestrelview noch keine Verbindung zu\n"
     "EOS Utility hergestellt hat.\n"
     "\n"
     "Kestrelview dient zum automatischen Auslösen einer CANON EOS Kamera\n"
     "bei Bewegung im Sucherbild. Als Interface zur Kamera dient dabei die\n"
     "CANON Software \"EOS Utility\" im \"Remote Live View\" bzw. \"Livebild-Aufnahme\" Modus.\n"
     "\n"
     "Um die Verbindung zu EOS Utility herzustellen:\n"
     "\n"
     "- Verbinden Sie Ihre CANON-EOS Kamera per USB-Kabel und\n"
     "  starten Sie EOS Utility im \"Remote Live View Mode\".\n"
     "\n"
     "- Bringen Sie das \"Remote Live View\"- Fenster und das Fernsteuerungs-Fenster\n"
     "  von EOS Utility auf den Bildschirm. Minimieren Sie sie nicht!\n"
     "\n"
     "- Geben Sie Ihr Kamera-Modell unter \"Einstellungen/Kameratyp\" ein.\n"
     "\n"
     "- Überprüfen Sie, ob unter \"Settings/EOS Utility\" die richtigen\n"
     "  Fenstertitel und Bildschirm-Koordinaten eingetragen sind.\n"
     "\n"
     "- Benutzen Sie nur die neueste Version von EOS Utility, mindestens Version 2.8.\n"
     "\n"
     "- Lesen Sie die Online-Dokumentation unter"},
    {TextId::OnlineHelpAddress, "https://www.kestrelview.org/en/help.html",
     "https://www.kestrelview.org/de/hilfe.html"},
    // EOS Utility's own title of its live-view window in each language: the stored default.
    {TextId::DefaultLiveViewWindowTitle, "Remote Live View window", "Remote Live View-Fenster"},
    {TextId::InvalidDataType, "Invalid data type for '%s'", "Ungültiger Datentyp für '%s'"},
    {TextId::LiveViewCovered, "Live view covered by \"%s\"", "Live-Ansicht verdeckt von \"%s\""},
    {TextId::LiveViewOffScreen, "Live view partly off the screen", "Live-Ansicht teilweise außerhalb des Bildschirms"},
    {TextId::LiveViewTooSmall, "Live view too small", "Live-Ansicht zu klein"},
    {TextId::LiveViewMinimised, "Live view minimised", "Live-Ansicht minimiert"},
    {TextId::LiveViewNoPicture, "Live view shows no picture", "Live-Ansicht zeigt kein Bild"},
    {TextId::StayArmedAfterReconnectCheckBox, "Stay armed after reconnecting", "Nach Wiederverbindung scharf bleiben"},
    // The run's notes in the status bar: why auto shooting went off, and when it came back.
    {TextId::AutoShootingOffConnectionLost, "Auto shooting off: connection lost", "Auto-Aufnahme aus: Verbindung verloren"},
    {TextId::AutoShootingOffConnectionSettingsChanged, "Auto shooting off: connection settings changed",
     "Auto-Aufnahme aus: Verbindungseinstellungen geändert"},
    {TextId::AutoShootingOffAreaChanged, "Auto shooting off: monitored area changed",
     "Auto-Aufnahme aus: Bildbereich geändert"},
    {TextId::AutoShootingOffInternalError, "Auto shooting off: internal error", "Auto-Aufnahme aus: interner Fehler"},
    {TextId::AutoShootingBackOnceReconnected, "; on again once reconnected", "; nach Wiederverbindung wieder an"},
    {TextId::AutoShootingResumedAfterReconnect, "Auto shooting on again after reconnecting",
     "Auto-Aufnahme nach Wiederverbindung wieder an"},
    {TextId::SaveFailedTryingAgain, "Saving the live picture failed, trying again at the next motion: %s",
     "Live-Bild nicht gespeichert, neuer Versuch bei der nächsten Bewegung: %s"},
    {TextId::SavingWorksAgain, "Saving the live picture works again", "Live-Bild wird wieder gespeichert"},
    {TextId::SelectionFileDamaged, "Loading selection failed: %s damaged; the whole picture is monitored",
     "Laden des Bildbereichs fehlgeschlagen: %s beschädigt; das ganze Bild wird überwacht"},
    {TextId::SelectionFileUnreadable, "Loading selection failed: %s cannot be opened; the whole picture is monitored",
     "Laden des Bildbereichs fehlgeschlagen: %s lässt sich nicht öffnen; das ganze Bild wird überwacht"},
    {TextId::SelectionFileNotSaved, "Saving selection failed: %s", "Speichern des Bildbereichs fehlgeschlagen: %s"},
    // A settings dialog refusing OK: the field's label, then the bounds.
    {TextId::TypedValueNoNumber, "\"%s\" needs a whole number.", "\"%s\" braucht eine ganze Zahl."},
    {TextId::TypedValueOutOfRange, "\"%s\" needs a number from %s to %s.",
     "\"%s\" braucht eine Zahl von %s bis %s."},
    // A stored number reported at the start: the stored text, the value name, (the bounds,) the value used.
    {TextId::StoredValueNoNumber, "The stored value \"%s\" of '%s' is no whole number; %s is used instead.",
     "Der gespeicherte Wert \"%s\" für '%s' ist keine ganze Zahl; stattdessen gilt %s."},
    {TextId::StoredValueOutOfRange, "The stored value \"%s\" of '%s' lies outside %s to %s; %s is used instead.",
     "Der gespeicherte Wert \"%s\" für '%s' liegt nicht zwischen %s und %s; stattdessen gilt %s."},
    {TextId::CameraTypeEmpty, "Please enter the camera type, for example EOS 500D.",
     "Bitte geben Sie den Kameratyp ein, zum Beispiel EOS 500D."},
    {TextId::DataNotWritten, "Error writing the data for '%s'", "Fehler beim Setzen der Daten für '%s'"},
    {TextId::StateSetup, "Setup", "Einstellen"},
    {TextId::StateConnecting, "Connecting", "Verbinden"},
    {TextId::StateStabilizing, "Stabilizing", "Stabilisieren"},
    {TextId::StateReady, "Ready", "Bereit"},
    {TextId::StateMonitoring, "Monitoring", "Überwachen"},
    {TextId::StateBeforeShooting, "Before Shooting", "Vor der Aufnahme"},
    {TextId::StateShooting, "Shooting", "Aufnahme"},
    {TextId::StateAfterShooting, "After Shooting", "Nach der Aufnahme"},
    {TextId::StateManualMovie, "Manual movie", "Movie von Hand"},
    {TextId::StateAutoMovie, "Auto movie", "Auto-Movie"},
    {TextId::StateAfterMovie, "After movie", "Nach dem Movie"},
    {TextId::RemoteControlGroup, " Interface to EOS Utility remote control window ",
     " Fernaufnahme-Fenster von EOS Utility "},
    {TextId::LiveViewGroup, " Interface to EOS Utility Live view window ",
     " Live View Fenster von EOS Utility "},
    {TextId::MovieRecordGroup, " Interface to EOS Utility movie record button",
     " Movie-Aufnahme-Knopf von EOS Utility "},
    {TextId::ShutterButtonAtLabel, "Shutter button at x/y : ", "Auslöser bei x/y : "},
    {TextId::WindowAtLabel, "Window at x/y : ", "Fenster bei x/y : "},
    {TextId::RecordButtonAtLabel, "Record button at x/y : ", "Aufnahmeknopf bei x/y : "},
    {TextId::WindowTitleLabel, "window title: ", "Fenstertitel: "},
    {TextId::ShowButton, "show", "zeigen"},
    {TextId::AreaClippedToPicture, "Monitored area clipped to the new picture size",
     "Markierter Bildbereich auf die neue Bildgröße zugeschnitten"},
    {TextId::EventProgramStarted, "Program started", "Programm gestartet"},
    {TextId::EventProgramClosed, "Program closed", "Programm beendet"},
    {TextId::EventArmed, "Auto shooting on", "Auto-Aufnahme an"},
    {TextId::EventDisarmed, "Auto shooting off", "Auto-Aufnahme aus"},
    {TextId::EventConnectionLost, "Connection lost", "Verbindung verloren"},
    {TextId::EventConnected, "Connected", "Verbunden"},
    {TextId::EventLiveViewHidden, "Live view not visible", "Live View nicht sichtbar"},
    {TextId::EventLiveViewClear, "Live view clear again", "Live View wieder frei"},
    {TextId::EventMotion, "Motion", "Bewegung"},
    {TextId::EventShot, "Shot", "Aufnahme"},
    {TextId::EventMovieStarted, "Movie started", "Movie gestartet"},
    {TextId::EventMovieStopped, "Movie stopped", "Movie beendet"},
    {TextId::EventError, "Error", "Fehler"},
    {TextId::EventShotLimit, "Shot limit reached", "Aufnahmelimit erreicht"},
    {TextId::EventNote, "Note", "Hinweis"},
    {TextId::EventByHand, "by hand", "von Hand"},
    {TextId::EventLogNotWritten, "Event log not written, trying again tomorrow or in another folder: %s", "Ereignisprotokoll nicht geschrieben, neuer Versuch morgen oder in einem anderen Ordner: %s"},
    {TextId::EventShutterAfter, "shutter after %s ms", "ausgelöst nach %s ms"},
    {TextId::EventSavedAfter, "saved after %s ms", "gespeichert nach %s ms"},
    {TextId::RuleThreshold, "threshold", "Schwelle"},
    {TextId::RuleVisitorSize, "visitor size", "Besuchergröße"},
    {TextId::RuleConfirm, "confirm", "bestätigt"},
    {TextId::RuleMinArea, "min area", "Mindestfläche"},
    {TextId::RuleLightVeto, "light veto", "Lichtwechsel ab"},
    {TextId::RuleBurst, "burst", "Serie"},
    {TextId::RuleHours, "hours", "Stunden"},
    {TextId::RulePerPixelBackground, "per-pixel background", "Hintergrund je Pixel"},
    {TextId::RuleVisitorMax, "visitor max", "Besucher höchstens"},
    {TextId::RulePersist, "persist", "beständig"},
    {TextId::RuleBusyAreas, "busy areas", "unruhige Stellen"},
    {TextId::RuleSunHours, "sun hours", "Sonnenstunden"},
    {TextId::SunHoursToday, "today %s to %s", "heute %s bis %s"},
    {TextId::SunDoesNotRiseToday, "the sun does not rise today", "die Sonne geht heute nicht auf"},
    {TextId::SunDoesNotSetToday, "the sun does not set today", "die Sonne geht heute nicht unter"},
    {TextId::HoursBySunCheckBox, "Instead, from sunrise to sunset at latitude [°N]:",
     "Stattdessen nach der Sonne, bei Breite [°N]:"},
    {TextId::LongitudeLabel, "longitude [°E]:", "Länge [°O]:"},
    {TextId::SunriseOffsetLabel, "start after sunrise [min, before: -]:", "Beginn nach Sonnenaufgang [min, davor: -]:"},
    {TextId::SunsetOffsetLabel, "end after sunset [min, before: -]:", "Ende nach Sonnenuntergang [min, davor: -]:"},
    {TextId::OutsideActiveHoursNoSun, "Outside the active hours (the sun does not rise today): armed, but not shooting",
     "Außerhalb der aktiven Stunden (die Sonne geht heute nicht auf): scharf, aber keine Aufnahme"},
    {TextId::LatencyCaption, "Shutter delay: last %s ms, 95 % today %s ms", "Auslösezeit: zuletzt %s ms, 95 % heute %s ms"},
    {TextId::LatencyCaptionNone, "Shutter delay: no shot yet today", "Auslösezeit: heute noch keine Aufnahme"},
    {TextId::GraphLastTwoMinutes, "Last 2 minutes (click: 30)", "Letzte 2 Minuten (Klick: 30)"},
    {TextId::GraphLastThirtyMinutes, "Last 30 minutes (click: 2)", "Letzte 30 Minuten (Klick: 2)"},
    {TextId::GraphThresholdHint, "drag the red line: threshold", "rote Linie ziehen: Schwelle"},
    {TextId::GraphChangedShare, "changed share", "Anteil geändert"},
    {TextId::TriggerRulesMenuItem, "&Trigger rules", "Aus&löseregeln"},
    {TextId::TriggerRulesCaption, "Trigger rules", "Auslöseregeln"},
    {TextId::TriggerRulesGroup, " Rules beyond the threshold ", " Regeln über die Schwelle hinaus "},
    {TextId::ConfirmTicksCheckBox, "Confirm motion over monitor intervals:", "Bewegung bestätigen über Arbeitstakte:"},
    {TextId::MinAreaCheckBox, "Minimum changed area [%]:", "Mindestens geänderte Fläche [%]:"},
    {TextId::NoiseFloorLabel, "Pixel changed above [grey levels]:", "Pixel geändert ab [Graustufen]:"},
    {TextId::LightVetoCheckBox, "Light change above changed area [%]:", "Lichtwechsel ab geänderter Fläche [%]:"},
    {TextId::BurstShotsCheckBox, "Shots per trigger:", "Aufnahmen pro Auslösung:"},
    {TextId::ActiveHoursCheckBox, "Shoot only from hour:", "Nur aufnehmen ab Stunde:"},
    {TextId::ActiveUntilHourLabel, "until hour:", "bis Stunde:"},
    {TextId::TriggerRulesOffHint, "A rule that is not ticked is off: the threshold alone decides.",
     "Eine nicht angehakte Regel ist aus: allein die Schwelle entscheidet."},
    // The active hours, from and until, as hh:mm.
    {TextId::OutsideActiveHours, "Outside the active hours (%s to %s): armed, but not shooting",
     "Außerhalb der aktiven Stunden (%s bis %s): scharf, aber keine Aufnahme"},
    {TextId::InsideActiveHoursAgain, "Inside the active hours again: shooting on motion",
     "Wieder in den aktiven Stunden: Aufnahme bei Bewegung"},
    {TextId::LightChangeBackgroundRetaken, "Light changed: background taken anew, no shot",
     "Licht hat sich geändert: Hintergrund neu aufgenommen, keine Aufnahme"},
    // The suggested threshold, e.g. "1.3 %".
    {TextId::UseSuggestedThreshold, "Use %s", "%s nehmen"},
    // The quiet scene's level.
    {TextId::ThresholdBelowQuietLevel, "Not above the quiet scene (%s): fires constantly",
     "Nicht über der ruhigen Szene (%s): löst ständig aus"},
    {TextId::ThresholdFarAboveQuietLevel, "Far above the quiet scene (%s): may miss visitors",
     "Weit über der ruhigen Szene (%s): verpasst Besucher"},
    {TextId::FramesGroup, " Frames around the shot ", " Bilder rund um die Aufnahme "},
    {TextId::FramesBeforeShotLabel, "Keep frames before the shot (0 to 10 sec, 0 = off):",
     "Bilder vor der Aufnahme (0 bis 10 s, 0 = aus):"},
    {TextId::FramesAfterShotLabel, "Frames after the shot (0 to 10 sec):", "Bilder nach der Aufnahme (0 bis 10 s):"},
    {TextId::FramesMemoryOff, "Memory: none, no frames are kept.", "Speicher: keiner, es werden keine Bilder behalten."},
    {TextId::FramesMemoryNeeded, "Memory: up to %s MB (%s frames at the monitor interval).",
     "Speicher: bis zu %s MB (%s Bilder im Überwachungsintervall)."},
    {TextId::FramesMemoryCapped, "Memory: %s MB, capped at 512 MB (%s frames, fewer than asked).",
     "Speicher: %s MB, auf 512 MB begrenzt (%s Bilder, weniger als gewünscht)."},
    {TextId::FramesMemoryUnknown, "Memory: shown once the live picture is known (at most 512 MB).",
     "Speicher: zu sehen, sobald das Live-Bild bekannt ist (höchstens 512 MB)."},
    {TextId::MinFreeDiskSpaceLabel, "Keep at least this much free on the drive [MB]:",
     "Mindestens so viel frei lassen auf dem Laufwerk [MB]:"},
    {TextId::DiskSpaceLow, "Less than %s MB free on the drive of \"%s\": saving stopped, the camera still shoots",
     "Weniger als %s MB frei auf dem Laufwerk von \"%s\": Speichern angehalten, die Kamera löst weiter aus"},
    {TextId::DiskSpaceEnoughAgain, "Enough free space on the pictures' drive again: saving goes on",
     "Wieder genug Platz auf dem Laufwerk der Bilder: es wird wieder gespeichert"},
    {TextId::FramesDropped, "%s frames around the shot dropped: they could not be written fast enough",
     "%s Bilder rund um die Aufnahme verworfen: sie konnten nicht schnell genug geschrieben werden"},
    {TextId::FramesNotWritten, "Frames around the shot not written: %s", "Bilder rund um die Aufnahme nicht geschrieben: %s"},
    {TextId::DryRunMenuItem, "&Dry run (never press the shutter)", "&Probelauf (nie auslösen)"},
    {TextId::DryRunMark, "DRY RUN", "PROBELAUF"},
    {TextId::DryRunWouldShoot, "Dry run: would shoot", "Probelauf: würde auslösen"},
    {TextId::DryRunWouldStartMovie, "Dry run: would start the movie", "Probelauf: würde das Movie starten"},
    {TextId::DryRunWouldStopMovie, "Dry run: would stop the movie", "Probelauf: würde das Movie beenden"},
    {TextId::RecordLiveViewMenu, "Record live view", "Live View aufzeichnen"},
    {TextId::RecordOneMinuteMenuItem, "1 minute...", "1 Minute..."},
    {TextId::RecordFiveMinutesMenuItem, "5 minutes...", "5 Minuten..."},
    {TextId::RecordFifteenMinutesMenuItem, "15 minutes...", "15 Minuten..."},
    {TextId::StopRecordingMenuItem, "Stop recording", "Aufzeichnung beenden"},
    {TextId::RecordingFolderTitle, "Folder for the recording of the live view",
     "Ordner für die Aufzeichnung der Live View"},
    {TextId::RecordingStarted, "Recording the live view into %s until %s",
     "Die Live View wird in %s bis %s aufgezeichnet"},
    {TextId::RecordingEnded, "%s frames of the live view written into %s", "%s Bilder der Live View in %s geschrieben"},
    {TextId::RecordingFramesDropped, "%s frames of the recording dropped: they could not be written fast enough",
     "%s Bilder der Aufzeichnung verworfen: sie konnten nicht schnell genug geschrieben werden"},
    {TextId::RecordingNotWritten, "Recording of the live view not written: %s",
     "Aufzeichnung der Live View nicht geschrieben: %s"},
    // A number with up to two decimals (a share in percent): the field's label, or the stored
    // text, the value name and the value used.
    {TextId::TypedValueNoHundredths, "\"%s\" needs a number with at most two decimals, e.g. 0.25.",
     "\"%s\" braucht eine Zahl mit höchstens zwei Nachkommastellen, z. B. 0,25."},
    {TextId::StoredValueNoHundredths, "The stored value \"%s\" of '%s' is no number with at most two decimals; %s is used instead.",
     "Der gespeicherte Wert \"%s\" für '%s' ist keine Zahl mit höchstens zwei Nachkommastellen; stattdessen gilt %s."},
    {TextId::TypedValueNoTenths, "\"%s\" needs a number with at most one decimal, e.g. 0.3.",
     "\"%s\" braucht eine Zahl mit höchstens einer Nachkommastelle, z. B. 0,3."},
    {TextId::StoredValueNoTenths, "The stored value \"%s\" of '%s' is no number with at most one decimal; %s is used instead.",
     "Der gespeicherte Wert \"%s\" für '%s' ist keine Zahl mit höchstens einer Nachkommastelle; stattdessen gilt %s."},
    {TextId::TypedValueNoTenThousandths, "\"%s\" needs a number with at most four decimals, e.g. 52.5201.",
     "\"%s\" braucht eine Zahl mit höchstens vier Nachkommastellen, z. B. 52,5201."},
    {TextId::StoredValueNoTenThousandths, "The stored value \"%s\" of '%s' is no number with at most four decimals; %s is used instead.",
     "Der gespeicherte Wert \"%s\" für '%s' ist keine Zahl mit höchstens vier Nachkommastellen; stattdessen gilt %s."},
    // The trigger rules dialog's rules on regions of changed pixels.
    {TextId::RegionRulesGroup, " Visitors among leaves in the wind ", " Besucher zwischen Blättern im Wind "},
    {TextId::PerPixelBackgroundCheckBox, "Compare each pixel with its own usual range",
     "Jedes Pixel mit seinem üblichen Bereich vergleichen"},
    {TextId::VisitorSizeCheckBox, "Visitor: one region of at least [% of area]:",
     "Besucher: ein Bereich von mindestens [% der Fläche]:"},
    {TextId::VisitorMaxCheckBox, "Light change above region size [%]:", "Lichtwechsel ab Bereichsgröße [%]:"},
    {TextId::PersistTicksCheckBox, "Region seen over monitor intervals:", "Bereich gesehen über Arbeitstakte:"},
    {TextId::BusyAreasCheckBox, "Leave out places that keep moving", "Stellen auslassen, die sich ständig bewegen"},
    {TextId::FoliagePresetButton, "Foliage in wind", "Blätter im Wind"},
    {TextId::FoliagePresetHint, "Leaves or grass moving behind the feeder",
     "Blätter oder Gras bewegen sich hinter dem Futterplatz"},
    // Told once when most recent triggers were small changes scattered over the picture.
    {TextId::FoliagePresetAdvice,
     "Most recent triggers were small changes in several places, as leaves in the wind make: perhaps try \"Foliage in wind\" under Settings, Trigger rules",
     "Die meisten letzten Auslösungen waren kleine Änderungen an mehreren Stellen, wie von Blättern im Wind: vielleicht hilft \"Blätter im Wind\" unter Einstellungen, Auslöseregeln"},
    // The camera's own pictures, transferred by EOS Utility into its folder: the proof of each shot.
    {TextId::CameraPicturesGroup, " The camera's pictures ", " Bilder der Kamera "},
    {TextId::CameraPicturesFolderLabel, "Folder where EOS Utility puts them (empty: not checked):",
     "Ordner, in den EOS Utility sie legt (leer: keine Prüfung):"},
    {TextId::CameraPicturesFindButton, "Find...", "Finden..."},
    {TextId::CameraPictureWaitLabel, "Wait for each shot's picture [s]:", "Auf das Bild jeder Auslösung warten [s]:"},
    {TextId::PauseWhenCameraSilentCheckBox, "Switch auto shooting off when the camera does not answer",
     "Automatisches Auslösen abschalten, wenn die Kamera nicht antwortet"},
    {TextId::CameraFolderFinderWaiting, "The camera takes a picture; waiting for it to arrive below %s ...",
     "Die Kamera macht ein Bild; es wird unter %s erwartet ..."},
    {TextId::CameraFolderFinderFound, "Found: the picture %s arrived.", "Gefunden: das Bild %s ist angekommen."},
    {TextId::CameraFolderFinderNothing, "No picture arrived below %s within %s s. Is EOS Utility connected, and does it save there?",
     "Unter %s ist in %s s kein Bild angekommen. Ist EOS Utility verbunden, und speichert es dort?"},
    {TextId::CameraFolderFinderPressFailed, "The shutter could not be pressed: connect EOS Utility first.",
     "Der Auslöser konnte nicht gedrückt werden: zuerst EOS Utility verbinden."},
    {TextId::EventPhoto, "Camera picture", "Kamerabild"},
    {TextId::EventNoPhoto, "No picture from the camera", "Kein Bild von der Kamera"},
    {TextId::EventCameraSilent, "The camera does not answer", "Die Kamera antwortet nicht"},
    {TextId::EventCameraBack, "The camera answers again", "Die Kamera antwortet wieder"},
    {TextId::EventInterval, "Interval shot", "Intervallaufnahme"},
    // Details of a camera picture: the shot it belongs to and its delay, or none.
    {TextId::PhotoOfShot, "shot %s, after %s s", "Auslösung %s, nach %s s"},
    {TextId::PhotoWithoutPress, "no shot waited for it", "keine Auslösung hat darauf gewartet"},
    {TextId::NoPhotoOfShot, "shot %s, waited %s s", "Auslösung %s, %s s gewartet"},
    {TextId::CameraSilentStatus, "The camera does not answer: %s shots in a row without a picture",
     "Die Kamera antwortet nicht: %s Auslösungen nacheinander ohne Bild"},
    {TextId::CameraPictureCounts, "Today: shots %s, pictures %s, shots without a picture %s",
     "Heute: Auslösungen %s, Bilder %s, Auslösungen ohne Bild %s"},
    {TextId::CameraFolderMissing, "The camera's picture folder %s cannot be read: %s",
     "Der Ordner der Kamerabilder %s kann nicht gelesen werden: %s"},
    {TextId::CameraFolderWatched, "The camera's picture folder %s is watched again",
     "Der Ordner der Kamerabilder %s wird wieder beobachtet"},
    {TextId::CameraFolderDoesNotExist, "it does not exist", "er existiert nicht"},
    {TextId::CameraSilentPausedAutoShooting, "Auto shooting switched off: the camera does not answer",
     "Automatisches Auslösen abgeschaltet: die Kamera antwortet nicht"},
}};

}  // namespace

// Returns the whole table as a span over Rows, in the order the rows are written above, without
// copying them. Rows is a namespace-scope constexpr array with static storage duration, so the
// span stays valid for the whole run and a caller may keep it.
std::span<const TextRow> TextTable() {
    return Rows;
}

}  // namespace kv
