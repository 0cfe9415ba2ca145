/*
 * Maps each control kind to its window peer class. CreateWindowPeer switches on the control's
 * Kind(), and Make downcasts the control to the matching model type before constructing the peer
 * with the backend. A control kind without a case here gets no peer.
 */
#include "ui/win32/PeerFactory.h"

#include "ui/win32/ButtonPeer.h"
#include "ui/win32/ComboBoxPeer.h"
#include "ui/win32/EditPeer.h"
#include "ui/win32/FormPeer.h"
#include "ui/win32/ImageViewPeer.h"
#include "ui/win32/LabelPeer.h"
#include "ui/win32/ListBoxPeer.h"
#include "ui/win32/LiveImageViewPeer.h"
#include "ui/win32/MemoPeer.h"
#include "ui/win32/PaintBoxPeer.h"
#include "ui/win32/PanelPeer.h"
#include "ui/win32/ProgressBarPeer.h"
#include "ui/win32/ShapePeer.h"
#include "ui/win32/SplitterPeer.h"
#include "ui/win32/StatusBarPeer.h"

namespace kv::ui::win32 {

namespace {

// Precondition: the control really is a Model. static_cast does not check this, so each case must
// pair a kind with the model type it stands for.
template <typename Peer, typename Model>
std::unique_ptr<ControlPeer> Make(Win32Backend& backend, Control& control) {
    return std::make_unique<Peer>(backend, static_cast<Model&>(control));
}

}  // namespace

std::unique_ptr<ControlPeer> CreateWindowPeer(Win32Backend& backend, Control& control) {
    switch (control.Kind()) {
        case ControlKind::Form: return Make<FormPeer, Form>(backend, control);
        case ControlKind::Panel: return Make<PanelPeer, Panel>(backend, control);
        case ControlKind::Label: return Make<LabelPeer, Label>(backend, control);
        case ControlKind::Edit: return Make<EditPeer, Edit>(backend, control);
        case ControlKind::Button: return Make<ButtonPeer, Button>(backend, control);
        case ControlKind::SpeedButton: return Make<SpeedButtonPeer, SpeedButton>(backend, control);
        case ControlKind::CheckBox: return Make<CheckBoxPeer, CheckBox>(backend, control);
        case ControlKind::ComboBox: return Make<ComboBoxPeer, ComboBox>(backend, control);
        case ControlKind::ProgressBar: return Make<ProgressBarPeer, ProgressBar>(backend, control);
        case ControlKind::StatusBar: return Make<StatusBarPeer, StatusBar>(backend, control);
        case ControlKind::Splitter: return Make<SplitterPeer, Splitter>(backend, control);
        case ControlKind::Shape: return Make<ShapePeer, Shape>(backend, control);
        case ControlKind::Memo: return Make<MemoPeer, Memo>(backend, control);
        case ControlKind::ImageView: return Make<ImageViewPeer, ImageView>(backend, control);
        case ControlKind::LiveImageView: return Make<LiveImageViewPeer, LiveImageView>(backend, control);
        case ControlKind::ListBox: return Make<ListBoxPeer, ListBox>(backend, control);
        case ControlKind::PaintBox: return Make<PaintBoxPeer, PaintBox>(backend, control);
    }
    // Reached only for a Kind() value outside the listed cases; the caller gets an empty pointer
    // instead of a peer.
    return nullptr;
}

}  // namespace kv::ui::win32
