/*
 * Draws a centred window with a button for each build setting and publishes the one that is
 * pressed.
 */
#include "shell/boot/properties_selector_view.h"

#include "engine/system/screen.h"
#include "runtime/base/text.h"

namespace Tav::Kel {

void RuntimeGamePropertiesSelectorView::OnGui() {
    constexpr int windowId = 0x5e1ec7;
    const auto screenWidth = static_cast<float>(Screen::width());
    // On a 1920 by 1080 screen the window starts at 480, 50 and measures 960 by 980.
    const Rect area{0.25f * screenWidth, 50, 0.5f * screenWidth, static_cast<float>(Screen::height() - 100)};
    Gui::Window(windowId, area, [&] {
        float top = 0;
        for (const Ptr<RuntimeGameProperties>& properties : shown_) {
            // The buttons share the height equally: four in 980 get 245 each. An empty list never
            // reaches this division.
            const float height = area.height / static_cast<float>(shown_.size());
            const std::string label = ReplaceAll(Require(properties).name, "RuntimeGameProperties_", "");
            if (Gui::Button({0, top, area.width, height}, label)) {
                onSelect_.OnNext(properties);
            }
            top += height;
        }
    });
}

}  // namespace Tav::Kel
