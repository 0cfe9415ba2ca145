/*
 * Wraps the system status bar for the StatusBar model. SyncItems sets the part edges from the
 * panels' widths at the current DPI, then SyncState sets each part's text. Panels with a text
 * colour are owner-drawn: the bar's parent forwards their WM_DRAWITEM here through Reflected,
 * which draws the text in that colour.
 */
#include "ui/win32/StatusBarPeer.h"

#include "ui/Form.h"
#include "ui/win32/Dpi.h"
#include "ui/win32/GdiCache.h"
#include "ui/win32/WideText.h"

#include <commctrl.h>

#include <vector>

namespace kv::ui::win32 {

namespace {

DWORD GripStyle(StatusBar& bar) {
    const Form* form = bar.ParentForm();
    // The size grip is used only when the bar lies directly on a sizeable form and is aligned to
    // its bottom.
    const bool grip = form && form->GetBorderStyle() == BorderStyle::Sizeable && bar.Parent() == form &&
                      bar.GetAlign() == Align::Bottom;
    return grip ? SBARS_SIZEGRIP : 0;
}

}  // namespace

StatusBarPeer::StatusBarPeer(Win32Backend& backend, StatusBar& bar) : WindowPeer(backend, bar) {
    CreateSystem(STATUSCLASSNAMEW,
                 WS_CHILD | WS_CLIPSIBLINGS | CCS_NOPARENTALIGN | CCS_NORESIZE | CCS_NODIVIDER | GripStyle(bar));
    SyncItems();
}

void StatusBarPeer::Rescale() {
    WindowPeer::Rescale();
    // Part edges are in physical pixels, so a DPI change must recompute them.
    SyncItems();
}

void StatusBarPeer::SyncItems() {
    const auto& panels = static_cast<const StatusBar&>(Model()).Panels();
    std::vector<int> edges;
    int right = 0;
    for (const StatusBar::Panel& panel : panels) {
        right += panel.width;
        // The running total is converted, not each width on its own. Widths 50, 80 and 30 give
        // edges at 50 and 130 logical units, and the last edge is then replaced by -1.
        edges.push_back(ToPhysical(right, Dpi()));
    }
    // An edge of -1 makes the last part reach the bar's right end.
    if (!edges.empty()) edges.back() = -1;
    SendMessageW(Handle(), SB_SETPARTS, edges.size(), reinterpret_cast<LPARAM>(edges.data()));
    SyncState();
}

// An owner-drawn panel's text is read from the model when it is drawn; the bar keeps only the
// panel's index.
void StatusBarPeer::SyncState() {
    const auto& panels = static_cast<const StatusBar&>(Model()).Panels();
    for (std::size_t i = 0; i < panels.size(); ++i) {
        if (panels[i].textColour)
            SendMessageW(Handle(), SB_SETTEXTW, i | SBT_OWNERDRAW, static_cast<LPARAM>(i));
        else
            SendMessageW(Handle(), SB_SETTEXTW, i, reinterpret_cast<LPARAM>(Widen(panels[i].text).c_str()));
    }
}

std::optional<LRESULT> StatusBarPeer::Reflected(UINT message, WPARAM, LPARAM lParam) {
    if (message != WM_DRAWITEM) return std::nullopt;
    const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
    const auto& panels = static_cast<const StatusBar&>(Model()).Panels();
    // Anything else, including a panel that has since lost its colour, is left to default
    // handling.
    if (item.itemData >= panels.size() || !panels[item.itemData].textColour) return std::nullopt;
    const StatusBar::Panel& panel = panels[item.itemData];
    RECT r = item.rcItem;
    r.left += ToPhysical(2, Dpi());
    const HGDIOBJ oldFont = SelectObject(item.hDC, CurrentFont());
    const int oldMode = SetBkMode(item.hDC, TRANSPARENT);
    const COLORREF oldColour = SetTextColor(item.hDC, ToColorRef(*panel.textColour));
    const std::wstring text = Widen(panel.text);
    DrawTextW(item.hDC, text.c_str(), static_cast<int>(text.size()), &r,
              DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
    // The DC belongs to the bar, so the colour, mode and font are put back in the reverse order of
    // setting them.
    SetTextColor(item.hDC, oldColour);
    SetBkMode(item.hDC, oldMode);
    SelectObject(item.hDC, oldFont);
    return TRUE;
}

}  // namespace kv::ui::win32
