#pragma once

#include "ui/Splitter.h"
#include "ui/win32/WindowPeer.h"

#include <optional>

namespace kv::ui::win32 {

// A bar the user drags with the mouse captured. The splitter's new place is where the
// pointer is, less where it was grabbed, so that the neighbour's limits cause no drift.
class SplitterPeer : public WindowPeer {
public:
    SplitterPeer(Win32Backend& backend, Splitter& splitter);

protected:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void SyncCaption() override {}

private:
    Splitter& TheSplitter() const { return static_cast<Splitter&>(Model()); }
    bool Horizontal() const;
    void Paint(HDC dc);
    void Drag(LPARAM lParam);

    std::optional<int32_t> grabbedAt_;  // pointer offset inside the bar along its axis
};

}  // namespace kv::ui::win32
