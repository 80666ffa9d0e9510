// An immediate-mode interface for developers' panels, drawn on top of everything. A panel is a function that
// runs once a frame and names its widgets anew each time. It costs nothing while no panel exists.
//
// Unlike the rest of the engine it counts pixels from the UPPER left corner, of the screen or of the window
// or scroll view that the call is in. The widget functions throw outside a panel.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/scene/component.h"
#include "runtime/base/disposable.h"
#include "runtime/math/color.h"
#include "runtime/math/rect.h"

namespace Tav {

namespace Gui {

/// Pixels at each side of a box.
struct RectOffset {
    float left = 0;
    float right = 0;
    float top = 0;
    float bottom = 0;
};

/// What surrounds a label's text, from the outside in.
struct LabelStyle {
    RectOffset margin;
    RectOffset border;
    RectOffset padding;
};

/// How the skin lays out a label: with a little air around each paragraph. Needs no panel.
const LabelStyle& skinLabelStyle();

/// Runs `panel` in every drawn frame until the result is disposed.
[[nodiscard]] Disposable AddPanel(std::function<void()> panel);

/// True in the frame in which it is clicked.
bool Button(Rect area, const std::string& label, std::optional<Color> background = std::nullopt);
/// A wrapped paragraph below the one before, set in by its style's margin, border and padding.
void Label(const std::string& text, Color color = Color::white, const LabelStyle& style = skinLabelStyle());
/// One pixel wide, over what the window drew before it.
void Line(Vector2 from, Vector2 to, Color color);

/// A fixed window. `id` tells it apart from others.
void Window(int id, Rect area, const std::function<void()>& body);
/// Fills what is left of the window. Takes the scroll position, and returns it clamped and as the user left
/// it.
Vector2 ScrollView(Vector2 scroll, const std::function<void()>& body);
/// How far the pressed pointer moved in this frame, if the press began in the current window.
std::optional<Vector2> pointerDrag();
/// The width that a scroll view's bar and the window's padding take at the right edge.
float scrollbarWidth();

}  // namespace Gui

/// A component that is a panel while it is enabled.
class GuiComponent : public Component {
protected:
    virtual void OnGui() = 0;

    void OnEnable() override;
    void OnDisable() override;

private:
    Disposable panel_;
};

}  // namespace Tav
