#include "app/FormMain.h"

#include "app/ProgramWindows.h"
#include "platform/Services.h"
#include "settings/FormAbout.h"
#include "settings/Language.h"

namespace kv {

TFormMain::TFormMain(ProgramWindows& windows) : Form("FormMain"), windows_(windows) {
    SetFont({"Tahoma", 11});
    SetClientSize({738, 505});
    OnShow = [this] { FormShow(); };
    AboutMenuItem.OnClick = [this] { About1Click(); };
    OnlineHelpMenuItem.OnClick = [this] { OnlineHelpMenuItemClick(); };
    FormCreate();
}

void TFormMain::FormCreate() {
    SetCaption(ChooseText("Kestrelview", "Kestrelview"));
    SettingsMenuItem.SetCaption(ChooseText("&Settings", "&Einstellungen"));
    SetCameratypeMenuItem.SetCaption(ChooseText("&Camera type", "&Kameratyp"));
    ShootingMenuItem.SetCaption(ChooseText("&Shooting", "&Aufnahme"));
    EOSUtilityMenuItem.SetCaption(ChooseText("EOS &Utility", "EOS &Utility"));
    HelpMenuItem.SetCaption(ChooseText("&Help", "&Hilfe"));
    OnlineHelpMenuItem.SetCaption(ChooseText("Online &Help", "Online &Hilfe"));
    AboutMenuItem.SetCaption(ChooseText("&About Kestrelview", "&Über Kestrelview"));
}

std::string TFormMain::Title() const { return "Kestrelview V " + windows_.formAbout->VersionText(); }

void TFormMain::FormShow() { SetCaption(Title()); }

void TFormMain::About1Click() { windows_.formAbout->ShowModal(); }

void TFormMain::OnlineHelpMenuItemClick() {
    platform::Platform().shell.OpenUrl(ChooseText(OnlineHelpAddressEnglish, OnlineHelpAddressGerman));
}

}  // namespace kv
