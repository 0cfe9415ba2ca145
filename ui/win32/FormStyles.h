#pragma once

#include "ui/Form.h"

#include <windows.h>

namespace kv::ui::win32 {

struct WindowStyles {
    DWORD style = 0;
    DWORD exStyle = 0;
};

// The window styles for a form's border style and system menu.
WindowStyles StylesOf(const Form& form);

}  // namespace kv::ui::win32
