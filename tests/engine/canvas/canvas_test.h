// An engine with one canvas on a screen of 1080 x 1920, so that a unit is a pixel.
#pragma once

#include "engine/canvas/canvas.h"
#include "support/engine/engine_test.h"

namespace Tav::Testing {

class CanvasTest : public EngineTest {
protected:
    CanvasTest() {
        options.windowWidth = 1080;
        options.windowHeight = 1920;
    }

    /// Spawns the content under a new canvas and runs a frame.
    void Show(const std::string& content) {
        root_ = &SpawnXml("<Canvas/><GraphicRaycaster/>" + content);
        Step();
    }

    SceneNode& Node(std::string_view name) const { return *Handle<SceneNode>(root_->FindDescendant(name)); }
    template <class T>
    T& Get(std::string_view name) const {
        return *Handle<T>(Node(name).GetComponent<T>());
    }
    Rect ScreenRect(std::string_view name) const { return Get<RectTransform>(name).ScreenRect(); }
    Vector2 CentreOf(std::string_view name) const { return ScreenRect(name).center(); }

    Handle<SceneNode> root_;
};

MATCHER_P(IsRect, expected,
          fmt::format("is {} {} {} {}", expected.x, expected.y, expected.width, expected.height)) {
    *result_listener << fmt::format("which is {} {} {} {}", arg.x, arg.y, arg.width, arg.height);
    return Vector2::Distance(arg.min(), expected.min()) < 0.05f &&
           Vector2::Distance(arg.max(), expected.max()) < 0.05f;
}

}  // namespace Tav::Testing
