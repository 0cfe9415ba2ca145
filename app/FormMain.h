#pragma once

#include "app/OnlineHelp.h"
#include "ui/Form.h"
#include "ui/Menu.h"

#include <string>

namespace kv {

struct ProgramWindows;

// The main window.
class TFormMain : public ui::Form {
public:
    explicit TFormMain(ProgramWindows& windows);

    ui::MainMenu MainMenu1{*this, "MainMenu1"};
    ui::MenuItem SettingsMenuItem{MainMenu1, "SettingsMenuItem"};
    ui::MenuItem SetCameratypeMenuItem{SettingsMenuItem, "SetCameratypeMenuItem"};
    ui::MenuItem ShootingMenuItem{SettingsMenuItem, "ShootingMenuItem"};
    ui::MenuItem EOSUtilityMenuItem{SettingsMenuItem, "EOSUtilityMenuItem"};
    ui::MenuItem HelpMenuItem{MainMenu1, "HelpMenuItem"};
    ui::MenuItem OnlineHelpMenuItem{HelpMenuItem, "OnlineHelpMenuItem"};
    ui::MenuItem AboutMenuItem{HelpMenuItem, "AboutMenuItem"};

    // The window's title: the program's name and version.
    std::string Title() const;

    // The user's application-data folder + "\\Kestrelview" (the monitored area's file).
    const std::string& AppDataFolder() const { return AppDataFolder_; }
    // The user's pictures folder + "\\Kestrelview", the default root of saved pictures.
    const std::string& PicturesFolder() const { return PicturesFolder_; }

private:
    void FormCreate();
    void FormShow();
    void About1Click();
    void OnlineHelpMenuItemClick();
    void ShootingMenuItemClick();
    void SetCameratypeMenuItemClick();
    void EOSUtilityMenuItemClick();
    void CreateUserFolders();

    ProgramWindows& windows_;
    std::string AppDataFolder_;
    std::string PicturesFolder_;
};

}  // namespace kv
