#pragma once

#include "ui/Control.h"
#include "ui/Style.h"

#include <optional>
#include <string>
#include <vector>

namespace kv::ui {

class StatusBar : public Control {
public:
    struct Panel {
        int32_t width = 50;
        std::string text;
        std::optional<Colour> textColour;  // none: the system's
    };

    StatusBar(Control* parent, std::string name);

    const std::vector<Panel>& Panels() const { return panels_; }
    void SetPanelWidths(const std::vector<int32_t>& widths);
    const std::string& PanelText(std::size_t index) const { return panels_.at(index).text; }
    // Repaints only when the text differs.
    void SetPanelText(std::size_t index, const std::string& text);
    // A panel whose text must stand out, in a colour of its own; none gives it back the system's.
    void SetPanelTextColour(std::size_t index, std::optional<Colour> colour);

private:
    std::vector<Panel> panels_;
};

}  // namespace kv::ui
