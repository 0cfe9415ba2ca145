// The thumbnail strip as a real window: its tiles' pictures painted through the GDI canvas,
// stretched into their tiles, and a plain tile beside them.
#include "Win32Fixture.h"
#include "ui/ThumbnailStrip.h"
#include "ui/win32/GdiHandles.h"

namespace kv::ui {
namespace {

struct StripForm : Form {
    ThumbnailStrip strip{this, "Strip"};
    explicit StripForm(Backend& backend) : Form(backend, "StripForm") {
        strip.SetBounds({0, 0, 300, 68});  // tiles of 66x44 at x = 4, 78, 152
        strip.SetColour(Colour::White());
        SetClientSize({300, 68});
    }
};

// A picture of one colour, blue, green, red bytes.
Picture Filled(int32_t width, int32_t height, uint8_t b, uint8_t g, uint8_t r) {
    Picture picture(width, height);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x) {
            uint8_t* p = picture.Row(y) + 3 * x;
            p[0] = b, p[1] = g, p[2] = r;
        }
    return picture;
}

class ThumbnailStripPeer : public test::Win32Test {
protected:
    COLORREF PixelAt(int x, int y) {
        const HWND window = WindowOf(form.strip);
        RECT client;
        GetClientRect(window, &client);
        const win32::WindowDc screen(window);
        const win32::MemoryDc memory(screen.Get());
        const win32::BitmapHandle bitmap(CreateCompatibleBitmap(screen.Get(), client.right, client.bottom));
        const win32::Selection selected(memory.Get(), bitmap.get());
        SendMessageW(window, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(memory.Get()), PRF_CLIENT);
        return GetPixel(memory.Get(), x, y);
    }

    StripForm form{backend};
};

TEST_F(ThumbnailStripPeer, PaintsItsPicturesIntoTheirTiles) {
    form.strip.SetTiles({{Filled(30, 20, 0, 0, 255), "", "", "12:00:01"},
                         {Filled(7, 5, 255, 0, 0), "", "", "12:00:00"},
                         {Picture(), "CR2", "IMG_0001.CR2", "11:59:59"}});
    form.Show();
    PumpPending();
    EXPECT_EQ(PixelAt(37, 26), RGB(255, 0, 0)) << "the newest tile's red picture, stretched";
    EXPECT_EQ(PixelAt(111, 26), RGB(0, 0, 255)) << "the second tile's blue picture";
    EXPECT_EQ(PixelAt(2, 26), RGB(255, 255, 255)) << "the strip's background beside the tiles";
    EXPECT_EQ(PixelAt(154, 6), RGB(200, 200, 200)) << "the plain tile";
}

}  // namespace
}  // namespace kv::ui
