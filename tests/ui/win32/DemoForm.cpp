/*
 * Builds the demo window declared with it: menu captions, a tool bar of grouped speed buttons and
 * a camera choice, a status bar with four panels, a settings column of labelled rows and buttons
 * behind a beveled splitter, and a view area with the difference picture at the bottom and the
 * live picture filling the rest. DemoPicture makes the synthetic pictures both views show, and the
 * difference view gets an inverted grey copy of one. Controls inside panels get fixed bounds, the
 * panels themselves are placed by alignment, and the client size is set last.
 */
#include "DemoForm.h"

#include <cmath>

namespace kv::ui::test {

namespace {

// The label sits 4 pixels below the top of its row, where that row's edit or combo starts; a zero
// size leaves the label to be sized by its caption.
void PlaceRow(Label& label, const std::string& caption, int32_t top) {
    label.SetBounds({10, top + 4, 0, 0});
    label.SetCaption(caption);
}

// A 20-high lowered panel across the top of its parent, its caption drawn in the given Tahoma font
// as a heading for the section below.
void CaptionBar(Panel& bar, const std::string& caption) {
    bar.SetHeight(20);
    bar.SetAlign(Align::Top);
    bar.SetBevel(Bevel::Lowered);
    bar.SetCaption(caption);
    bar.SetFont({"Tahoma", 11, true, Colour::WindowText()});
}

}  // namespace

DemoForm::DemoForm(Backend& backend) : Form(backend, "DemoForm") {
    SetCaption("Kestrelview – Demo");
    fileMenu.SetCaption("&Datei");
    openItem.SetCaption("Bereich &öffnen...");
    quitItem.SetCaption("&Beenden");
    cameraMenu.SetCaption("&Kamera");
    connectItem.SetCaption("&Verbinden");
    helpMenu.SetCaption("&Hilfe");
    aboutItem.SetCaption("&Über Kestrelview...");

    toolBar.SetHeight(37);
    toolBar.SetAlign(Align::Top);
    startButton.SetBounds({6, 6, 60, 25});
    startButton.SetCaption("Start");
    // Start and Stop share group 1, so they act as one choice, and Start begins down.
    startButton.SetGroupIndex(1);
    startButton.SetDown(true);
    stopButton.SetBounds({68, 6, 60, 25});
    stopButton.SetCaption("Stopp");
    stopButton.SetGroupIndex(1);
    cameraLabel.SetBounds({144, 12, 0, 0});
    cameraLabel.SetCaption("Kamera:");
    cameraCombo.SetBounds({196, 8, 180, 21});
    cameraCombo.SetItems({"EOS Fernsteuerung (USB)", "Nikon Live View", "Datei-Ordner"});
    cameraCombo.SetItemIndex(0);
    connectButton.SetBounds({384, 6, 90, 25});
    connectButton.SetCaption("&Verbinden");

    status.SetHeight(20);
    status.SetPanelWidths({120, 110, 80, 160});
    status.SetPanelText(0, "Überwachung läuft");
    status.SetPanelText(1, "1920 x 1280");
    status.SetPanelText(2, "12.5 B/s");
    status.SetPanelText(3, "Bewegung: 3.2 %");

    // The settings column is 240 wide on the right; its rows are placed in column coordinates,
    // from the caption bar down to the OK and Cancel buttons at 330.
    settings.SetWidth(240);
    settings.SetAlign(Align::Right);
    settings.SetBevel(Bevel::None);
    CaptionBar(settingsCaption, "Einstellungen");
    PlaceRow(thresholdLabel, "Schwelle (%):", 30);
    thresholdEdit.SetBounds({140, 30, 90, 21});
    thresholdEdit.SetText("5.0");
    PlaceRow(delayLabel, "Verzögerung (ms):", 58);
    delayEdit.SetBounds({140, 58, 90, 21});
    delayEdit.SetText("250");
    PlaceRow(intervalLabel, "Intervall:", 86);
    intervalCombo.SetBounds({140, 86, 90, 21});
    intervalCombo.SetItems({"1/4 s", "1/2 s", "1 s", "2 s"});
    intervalCombo.SetItemIndex(2);
    PlaceRow(motionLabel, "Bewegung:", 118);
    motionBar.SetBounds({80, 120, 110, 16});
    motionBar.SetSmooth(true);
    motionBar.SetPosition(32);
    motionValue.SetAlignment(TextAlignment::Right);
    motionValue.SetBounds({196, 122, 34, 13});
    motionValue.SetCaption("3.2 %");
    PlaceRow(brightnessLabel, "Helligkeit:", 144);
    brightnessBar.SetBounds({80, 146, 150, 16});
    brightnessBar.SetPosition(71);
    connectedLamp.SetBounds({10, 174, 14, 14});
    connectedLamp.SetShape(ShapeKind::Circle);
    connectedLamp.SetColour(Colour::Rgb(0, 200, 0));
    connectedLabel.SetBounds({30, 175, 0, 0});
    connectedLabel.SetCaption("Kamera verbunden");
    log.SetBounds({10, 198, 220, 120});
    log.SetVerticalScrollBar(true);
    log.SetLines({"12:00:01 Verbunden mit EOS Fernsteuerung", "12:00:05 Überwachung gestartet",
                  "12:03:17 Bewegung 7.9 % – Auslösung", "12:03:18 Bild gespeichert"});
    okButton.SetBounds({74, 330, 75, 25});
    okButton.SetCaption("OK");
    okButton.SetDefault(true);
    cancelButton.SetBounds({155, 330, 75, 25});
    cancelButton.SetCaption("Abbrechen");
    cancelButton.SetCancel(true);

    // A 5-wide beveled splitter, also aligned right, sits next to the settings column.
    splitter.SetBounds({0, 0, 5, 10});
    splitter.SetAlign(Align::Right);
    splitter.SetBeveled(true);

    views.SetAlign(Align::Client);
    views.SetBevel(Bevel::None);
    // The difference box claims the bottom 150 pixels of the views for its caption bar and
    // picture; the live caption and live picture share the rest.
    differenceBox.SetHeight(150);
    differenceBox.SetAlign(Align::Bottom);
    differenceBox.SetBevel(Bevel::None);
    CaptionBar(differenceCaption, "Differenzbild");
    difference.SetAlign(Align::Client);
    difference.SetColour(Colour::Rgb(40, 40, 40));
    CaptionBar(liveCaption, "Live-Bild");
    live.SetAlign(Align::Client);
    live.SetColour(Colour::Rgb(40, 40, 40));

    // The live picture is 480 x 320, and the polygon's four corners all lie inside it.
    liveView.PictureToFill() = DemoPicture(480, 320);
    liveView.SetPolygons({{120, 80}, {360, 60}, {400, 250}, {160, 270}});
    const Picture colour = DemoPicture(240, 160);
    // The difference view owns a grey picture the size of a 240 x 160 demo picture, filled with
    // each pixel's inverted grey: a grey of 200 becomes 55.
    Picture& grey = difference.OwnPicture();
    grey = Picture(colour.Width(), colour.Height(), PixelFormat::Grey8);
    for (int32_t y = 0; y < grey.Height(); ++y)
        for (int32_t x = 0; x < grey.Width(); ++x) grey.Row(y)[x] = static_cast<uint8_t>(255 - colour.GreyAt(x, y));

    SetClientSize({800, 560});
}

Picture DemoPicture(int32_t width, int32_t height) {
    // The picture is filled with 3 bytes per pixel, in blue, green and red order, row by row.
    Picture picture(width, height);
    for (int32_t y = 0; y < height; ++y) {
        uint8_t* row = picture.Row(y);
        for (int32_t x = 0; x < width; ++x) {
            // The disc is centred at 60 % of the width and 40 % of the height, with a radius of a
            // fifth of the height; for 480 x 320 that is centre (288, 128) and radius 64.
            const double dx = x - width * 0.6, dy = y - height * 0.4;
            const bool disc = std::sqrt(dx * dx + dy * dy) < height * 0.2;
            // The stripes are 16-pixel columns, every other one lit, and only below three quarters
            // of the height: y > 240 for a height of 320.
            const bool stripe = (x / 16) % 2 == 0 && y > height * 3 / 4;
            // The gradients use integer division, so blue runs from 80 at the top to just under
            // 200 at the bottom, for example 80 + 120 * 319 / 320 = 199 for a height of 320.
            row[x * 3] = static_cast<uint8_t>(80 + 120 * y / height);                     // blue
            row[x * 3 + 1] = disc ? 240 : static_cast<uint8_t>(60 + 100 * x / width);     // green
            row[x * 3 + 2] = disc ? 250 : stripe ? 220 : static_cast<uint8_t>(40 + 60 * x / width);  // red
        }
    }
    return picture;
}

}  // namespace kv::ui::test
