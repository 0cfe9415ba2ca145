/*
 * Colour and font values for styling controls. A Colour holds either explicit RGB tagged
 * System::None, or a system tag with zero channels, and is built only through the static
 * factories. Font bundles face, height, weight and colour, defaulting to Tahoma 8 pt in window
 * text.
 */
#pragma once

#include <cstdint>
#include <string>

namespace kv::ui {

// A colour: either red, green and blue, or one of the system's colours.
class Colour {
public:
    enum class System : uint8_t { None, ButtonFace, Window, WindowText, GrayText };

    static constexpr Colour Rgb(uint8_t r, uint8_t g, uint8_t b) { return Colour(r, g, b, System::None); }
    static constexpr Colour Sys(System s) { return Colour(0, 0, 0, s); }
    static constexpr Colour ButtonFace() { return Sys(System::ButtonFace); }
    static constexpr Colour Window() { return Sys(System::Window); }
    static constexpr Colour WindowText() { return Sys(System::WindowText); }
    static constexpr Colour Black() { return Rgb(0, 0, 0); }
    static constexpr Colour White() { return Rgb(255, 255, 255); }

    uint8_t R() const { return r_; }
    uint8_t G() const { return g_; }
    uint8_t B() const { return b_; }
    System SystemColour() const { return system_; }
    // Channels and tag are compared together, so Rgb(0, 0, 0) differs from Sys(WindowText)
    // although both have zero channels.
    friend bool operator==(const Colour&, const Colour&) = default;

private:
    // Private, so every Colour comes from Rgb or Sys and system colours always carry zero
    // channels.
    constexpr Colour(uint8_t r, uint8_t g, uint8_t b, System s) : r_(r), g_(g), b_(b), system_(s) {}
    uint8_t r_, g_, b_;
    System system_;
};

struct Font {
    std::string name = "Tahoma";
    int32_t height = 11;  // character height in logical pixels (8 pt)
    bool bold = false;
    Colour colour = Colour::WindowText();
    friend bool operator==(const Font&, const Font&) = default;
};

}  // namespace kv::ui
