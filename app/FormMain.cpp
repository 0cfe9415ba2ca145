#include "app/FormMain.h"

#include "app/ProgramWindows.h"
#include "platform/Services.h"
#include "remote/FormParamsEosUtility.h"
#include "remote/FormQueryCameraType.h"
#include "settings/CommonServices.h"
#include "settings/FormAbout.h"
#include "settings/FormParamsShooting.h"
#include "settings/Language.h"

namespace kv {

TFormMain::TFormMain(ProgramWindows& windows) : Form("FormMain"), windows_(windows) {
    SetFont({"Tahoma", 11});
    SetClientSize({738, 505});
    OnShow = [this] { FormShow(); };
    AboutMenuItem.OnClick = [this] { About1Click(); };
    OnlineHelpMenuItem.OnClick = [this] { OnlineHelpMenuItemClick(); };
    ShootingMenuItem.OnClick = [this] { ShootingMenuItemClick(); };
    SetCameratypeMenuItem.OnClick = [this] { SetCameratypeMenuItemClick(); };
    EOSUtilityMenuItem.OnClick = [this] { EOSUtilityMenuItemClick(); };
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
    CreateUserFolders();
}

// Both per-user folders exist from the start. A folder the shell does not know is left
// alone rather than made at the root of the current drive.
void TFormMain::CreateUserFolders() {
    const std::string appData = GetSpecialFolderPath(platform::CsidlAppData);
    AppDataFolder_ = appData + "\\Kestrelview";
    if (!appData.empty()) ForceDirectories(AppDataFolder_);
    const std::string pictures = GetSpecialFolderPath(platform::CsidlMyPictures);
    PicturesFolder_ = pictures + "\\Kestrelview";
    if (!pictures.empty()) ForceDirectories(PicturesFolder_);
}

std::string TFormMain::Title() const { return "Kestrelview V " + windows_.formAbout->VersionText(); }

void TFormMain::FormShow() { SetCaption(Title()); }

void TFormMain::About1Click() { windows_.formAbout->ShowModal(); }

void TFormMain::ShootingMenuItemClick() { windows_.formParamsShooting->ShowModal(); }

// The query starts with the current camera type; only OK takes what was entered.
void TFormMain::SetCameratypeMenuItemClick() {
    TQueryCameraTypeForm& query = *windows_.formQueryCameraType;
    UtilityInterfaceParams& params = windows_.formParamsEosUtility->Params();
    query.CameraType = params.RemoteControlWindowTitle;
    if (query.ShowModal() == ui::ModalResult::Ok) params.RemoteControlWindowTitle = query.CameraType;
}

void TFormMain::EOSUtilityMenuItemClick() { windows_.formParamsEosUtility->ShowModal(); }

void TFormMain::OnlineHelpMenuItemClick() {
    platform::Platform().shell.OpenUrl(ChooseText(OnlineHelpAddressEnglish, OnlineHelpAddressGerman));
}

}  // namespace kv
