#include "ui/win32/StatusBarPeer.h"

#include "ui/Form.h"
#include "ui/win32/Dpi.h"
#include "ui/win32/WideText.h"

#include <commctrl.h>

#include <vector>

namespace kv::ui::win32 {

namespace {

DWORD GripStyle(StatusBar& bar) {
    const Form* form = bar.ParentForm();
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
    SyncItems();
}

void StatusBarPeer::SyncItems() {
    const auto& panels = static_cast<const StatusBar&>(Model()).Panels();
    std::vector<int> edges;
    int right = 0;
    for (const StatusBar::Panel& panel : panels) {
        right += panel.width;
        edges.push_back(ToPhysical(right, Dpi()));
    }
    if (!edges.empty()) edges.back() = -1;
    SendMessageW(Handle(), SB_SETPARTS, edges.size(), reinterpret_cast<LPARAM>(edges.data()));
    SyncState();
}

void StatusBarPeer::SyncState() {
    const auto& panels = static_cast<const StatusBar&>(Model()).Panels();
    for (std::size_t i = 0; i < panels.size(); ++i)
        SendMessageW(Handle(), SB_SETTEXTW, i, reinterpret_cast<LPARAM>(Widen(panels[i].text).c_str()));
}

}  // namespace kv::ui::win32
