#include "dialogs/FormAbout.h"

#include "platform/Services.h"
#include "texts/Texts.h"

namespace kv {

namespace {

constexpr int32_t ClientWidth = 437;
constexpr int32_t ClientHeight = 299;
constexpr int32_t ButtonHeight = 25;
constexpr int32_t ButtonSideMargin = 120;
constexpr int32_t ButtonMargin = 9;
constexpr int32_t MemoMargin = 3;

}  // namespace

TFormAbout::TFormAbout(ui::Backend& backend, platform::Services& services)
    : Form(backend, "FormAbout"), UserTexts(services.locale), services_(services) {
    SetBorderStyle(ui::BorderStyle::Dialog);
    SetSystemMenu(false);
    SetPosition(ui::FormPosition::ScreenCenter);
    SetClientSize({ClientWidth, ClientHeight});

    const int32_t buttonTop = ClientHeight - ButtonMargin - ButtonHeight;
    Memo1.SetBounds({MemoMargin, MemoMargin, ClientWidth - 2 * MemoMargin, buttonTop - ButtonMargin - MemoMargin});
    Memo1.SetColour(ui::Colour::ButtonFace());
    Memo1.SetFont({"Tahoma", 13});
    Memo1.SetLines({"DO NOT EDIT!", "Text ist inserted in FormCreate!"});

    Button1.SetBounds({ButtonSideMargin, buttonTop, ClientWidth - 2 * ButtonSideMargin, ButtonHeight});
    Button1.SetCaption("OK");
    Button1.SetDefault(true);
    Button1.SetCancel(true);  // Esc closes the box as OK does
    Button1.SetModalResult(ui::ModalResult::Ok);

    OnShow = [this] { FormShow(); };
    FormCreate();
}

void TFormAbout::FormCreate() {
    versionText_ = VersionValue("FileVersion");
    SetCaption(Text(TextId::AboutCaption));
}

// The text is built afresh on every showing.
void TFormAbout::FormShow() {
    Memo1.Clear();
    Memo1.AddLine("* * *  " + VersionValue("ProductName") + " Version " + versionText_ + "  * * *");
    Memo1.AddLine("");
}

std::string TFormAbout::VersionValue(const std::string& key) const { return services_.versionInfo.Value(key); }

}  // namespace kv
