/*
 * Fills the system combo box from the model's items, pushes the model's selection and caption into
 * it, and reports the user's selection and typing back to the model. The window rectangle includes
 * the dropped list's height, so the list opens below the box. SyncItems rebuilds the list, then
 * calls SyncState and SyncBounds, since the height depends on the item count.
 */
#include "ui/win32/ComboBoxPeer.h"

#include "ui/win32/Dpi.h"
#include "ui/win32/WideText.h"

#include <algorithm>

namespace kv::ui::win32 {

namespace {
constexpr int ListRows = 12;
constexpr int ListRowHeight = 16;  // logical pixels, enough for the default font
}  // namespace

ComboBoxPeer::ComboBoxPeer(Win32Backend& backend, ComboBox& combo) : WindowPeer(backend, combo) {
    const DWORD kind = combo.Editable() ? CBS_DROPDOWN | CBS_AUTOHSCROLL : CBS_DROPDOWNLIST;
    CreateSystem(L"COMBOBOX", WS_CHILD | WS_CLIPSIBLINGS | WS_TABSTOP | WS_VSCROLL | kind);
    SyncItems();
}

RECT ComboBoxPeer::WindowRect() const {
    RECT r = WindowPeer::WindowRect();
    const auto& combo = static_cast<const ComboBox&>(Model());
    // The count is clamped to 1 to 12 rows: 30 items give 12 rows, which is 12 × 16 + 2 = 194
    // logical pixels, or 291 at 144 DPI; 0 items still give one row.
    const int rows = std::clamp(static_cast<int>(combo.Items().size()), 1, ListRows);
    r.bottom += ToPhysical(rows * ListRowHeight + 2, Dpi());
    return r;
}

std::optional<LRESULT> ComboBoxPeer::Reflected(UINT message, WPARAM wParam, LPARAM) {
    if (message != WM_COMMAND) return std::nullopt;
    auto& combo = static_cast<ComboBox&>(Model());
    if (HIWORD(wParam) == CBN_SELCHANGE) {
        // CB_GETCURSEL gives CB_ERR (-1) when nothing is selected, and that is passed to the model
        // as it is.
        const auto index = static_cast<int>(SendMessageW(Handle(), CB_GETCURSEL, 0, 0));
        combo.Select(index);
    } else if (HIWORD(wParam) == CBN_EDITCHANGE) {
        // CBN_EDITCHANGE only comes from the editable (CBS_DROPDOWN) kind.
        combo.Type(WindowText(Handle()));
    }
    return 0;
}

void ComboBoxPeer::SyncItems() {
    const HWND window = Handle();
    // The list is emptied and refilled in model order, so window indices match the model's
    // ItemIndex.
    SendMessageW(window, CB_RESETCONTENT, 0, 0);
    for (const std::string& item : static_cast<const ComboBox&>(Model()).Items())
        SendMessageW(window, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Widen(item).c_str()));
    SyncState();
    SyncBounds();  // the list's height follows the number of items
}

void ComboBoxPeer::SyncState() {
    const auto& combo = static_cast<const ComboBox&>(Model());
    const int index = combo.ItemIndex();
    // An index of -1 clears the selection.
    if (SendMessageW(Handle(), CB_GETCURSEL, 0, 0) != index) SendMessageW(Handle(), CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    if (combo.Editable()) SyncCaption();  // selecting nothing empties the edit
}

// An editable box's edit shows the model's text.
void ComboBoxPeer::SyncCaption() {
    const auto& combo = static_cast<const ComboBox&>(Model());
    if (combo.Editable() && WindowText(Handle()) != combo.Caption())
        SetWindowTextW(Handle(), Widen(combo.Caption()).c_str());
}

}  // namespace kv::ui::win32
