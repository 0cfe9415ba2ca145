#include "app/WelcomeText.h"

#include "app/OnlineHelp.h"

namespace kv {

std::vector<std::string> WelcomeText(bool german) {
    const std::string address = std::string(7, ' ') + OnlineHelpAddressGerman;
    if (german)
        return {
            "* * * Willkommen bei Kestrelview * * *",
            "",
            "Sie sehen dieses Fenster, weil Kestrelview noch keine Verbindung zu",
            "EOS Utility hergestellt hat.",
            "",
            "Kestrelview dient zum automatischen Auslösen einer CANON EOS Kamera",
            "bei Bewegung im Sucherbild. Als Interface zur Kamera dient dabei die",
            "CANON Software \"EOS Utility\" im \"Remote Live View\" bzw. \"Livebild-Aufnahme\" Modus.",
            "",
            "Um die Verbindung zu EOS Utility herzustellen:",
            "",
            "- Verbinden Sie Ihre CANON-EOS Kamera per USB-Kabel und",
            "  starten Sie EOS Utility im \"Remote Live View Mode\".",
            "",
            "- Bringen Sie das \"Remote Live View\"- Fenster und das Fernsteuerungs-Fenster",
            "  von EOS Utility auf den Bildschirm. Minimieren Sie sie nicht!",
            "",
            "- Geben Sie Ihr Kamera-Modell unter \"Einstellungen/Kameratyp\" ein.",
            "",
            "- Überprüfen Sie, ob unter \"Settings/EOS Utility\" die richtigen",
            "  Fenstertitel und Bildschirm-Koordinaten eingetragen sind.",
            "",
            "- Benutzen Sie nur die neueste Version von EOS Utility, mindestens Version 2.8.",
            "",
            "- Lesen Sie die Online-Dokumentation unter",
            address,
        };
    return {
        "* * * Welcome to Kestrelview * * *",
        "",
        "You see this text, because Kestrelview has not yet established",
        "a connection to EOS Utility.",
        "",
        "Kestrelview triggers a CANON EOS DSLR automatically if it \"sees\"",
        "motion in the Live View Picture.",
        "The CANON software \"EOS Utility\" serves as interface to the camera.",
        "",
        "Steps to connect to EOS Utility:",
        "",
        "- Connect your CANON EOS camera over USB cable to your PC",
        "  and start EOS Utility in \"Remote Live View Mode\".",
        "",
        "- Arrange EOS Utility's \"Remote Live View\"- window and the",
        "  \"remote control window\" on your desktop. Do NOT minimize them!",
        "",
        "  - Enter your camera model under \"Settings/camera type\"",
        "",
        "- Check in Kestrelview under \"Settings/EOS Utility\" window titles",
        "  and screen coordinates for the buttons.",
        "",
        "- Use only the latest release of EOS Utility, at least version 2.8.",
        "",
        "-  See online documentation under",
        address,
    };
}

}  // namespace kv
