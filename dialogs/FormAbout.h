#pragma once

#include "platform/Services.h"
#include "texts/Texts.h"
#include "ui/Button.h"
#include "ui/Form.h"
#include "ui/Memo.h"

#include <string>

namespace kv {

// The About box: product name and file version from the program's own version resource.
class TFormAbout : public ui::Form, private UserTexts {
public:
    TFormAbout(ui::Backend& backend, platform::Services& services);

    // The "FileVersion" of the program, read when the box is built; the main window's title
    // shows it too.
    const std::string& VersionText() const { return versionText_; }

    ui::Memo Memo1{this, "Memo1"};
    ui::Button Button1{this, "Button1"};

private:
    void FormCreate();
    void FormShow();

    std::string VersionValue(const std::string& key) const;

    platform::Services& services_;
    std::string versionText_;
};

}  // namespace kv
