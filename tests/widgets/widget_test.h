// A canvas that knows the widgets. With KEL_PICTURES set it has a display, and `Photograph` fills that
// folder.
#pragma once

#include <cstdlib>

#include "engine/canvas/rect_transform.h"
#include "runtime/reflection/type_registry.h"
#include "support/binding/view_test.h"
#include "widgets/widget_types.h"

namespace Tav {

class WidgetTest : public Testing::ViewTest {
protected:
    WidgetTest() {
        RegisterWidgetTypes(TypeRegistry::Global());
        if (pictures_) options.display = DisplayMode::Offscreen;
    }

    void Place(const std::string& content) {
        SpawnXml("<RectTransform/>" + content, screenLayer);
        Step(2);
    }

    /// The screen position that lies `offset` canvas units from the node's centre.
    Vector2 PointNear(std::string_view path, Vector2 offset) const {
        return CenterOf(path) + offset / Get<RectTransform>(path).ScreenToLocalVector({1, 0}).x;
    }

    void Photograph(const std::string& name) {
        if (pictures_) SaveScreenshot(std::filesystem::path(pictures_) / (name + ".png"));
    }

private:
    const char* pictures_ = std::getenv("KEL_PICTURES");
};

}  // namespace Tav
