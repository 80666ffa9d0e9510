#include "engine/system/debug_lines.h"

#include <vector>

#include "engine/engine.h"
#include "engine/graphics/camera.h"
#include "engine/system/gui.h"
#include "engine/system/screen.h"
#include "engine/system/time.h"

namespace Tav {
namespace {

class DebugLinesSystem final : public EngineModule {
public:
    struct Line {
        Vector3 from;
        Vector3 to;
        Color color;
        double endTime = 0;
    };

    void OnShutdown() override { panel_.reset(); }

    /// Nobody sees a line drawn while the lines are hidden, and keeping it would let lines that last for ever
    /// pile up.
    void Add(const Line& line) {
        if (panel_) lines_.push_back(line);
    }

    void SetShown(bool shown) {
        if (!shown) {
            panel_.reset();
            lines_.clear();
        } else if (!panel_) {
            panel_ = Gui::AddPanel([this] { DrawLasting(); });
        }
    }

private:
    void DrawLasting() {
        std::erase_if(lines_, [now = Time::timeAsDouble()](const Line& line) { return line.endTime < now; });
        const Camera* camera = Camera::main();
        if (!camera) return;
        // The panels count pixels down from the top, as they read the pointer.
        const float top = Screen::safeArea().height;
        const auto onPanel = [&](Vector3 screen) { return Vector2(screen.x, top - screen.y); };
        for (const Line& line : lines_) {
            const Vector3 from = camera->WorldToScreenPoint(line.from);
            const Vector3 to = camera->WorldToScreenPoint(line.to);
            // A line that reaches behind the camera would be mirrored through it.
            if (from.z <= 0 || to.z <= 0) continue;
            Gui::Line(onPanel(from), onPanel(to), line.color);
        }
    }

    std::vector<Line> lines_;
    Disposable panel_;
};

}  // namespace

void DebugLines::Draw(Vector3 from, Vector3 to, Color color, float lifetime) {
    GetModule<DebugLinesSystem>().Add({from, to, color, Time::timeAsDouble() + lifetime});
}

void DebugLines::SetShown(bool shown) {
    GetModule<DebugLinesSystem>().SetShown(shown);
}

}  // namespace Tav
