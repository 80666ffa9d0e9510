// A log handler that keeps its lines for a debug window. It opens no window itself: whoever does calls
// `WindowProc` for the window's content.
#pragma once

#include <deque>
#include <mutex>

#include "engine/scene/component.h"
#include "engine/system/gui.h"
#include "foundation/logging/log_record.h"
#include "runtime/math/color.h"
#include "runtime/math/rect.h"
#include "runtime/reactive/reactive_property.h"

namespace Tav {

class OnScreenLog : public Component, public ILogHandler {
public:
    struct RecordContainer {
        LogLevel level = LogLevel::NotSet;
        std::string formattedString;
    };

    // Fractions of the screen, from its top left.
    Rect buttonRect{0, 0, 0.1f, 0.1f};
    Rect windowRect{0, 0.7f, 1, 0.3f};
    bool showOpenButton = true;
    bool showControlButtons = true;
    Vector2 closeButtonSize{40, 40};  ///< Pixels.
    bool autoScroll = true;
    int maxMessageCount = 100;
    bool dontDestroy = true;
    Color debugColor = Color::white;
    Color infoColor = Color::cyan;
    Color warningColor{255, 102, 0, 255};  ///< Beyond full intensity, so it shows as bright as can be.
    Color errorColor = Color::red;
    Color criticalColor = Color::red;

    struct VisibilityChange {
        OnScreenLog* log;  ///< Valid while the change is delivered.
        bool visible;
    };
    Subject<VisibilityChange> OnVisibilityChanged;

    /// From any thread.
    void Handle(const LogRecord& record, const std::string& formattedMessage) override;

    bool Visible() const { return visible_; }
    void SetVisible(bool visible);

    /// From fractions of the screen to pixels.
    static Rect CalcAbsoluteRect(const Rect& rect);

    /// Lines follow each other without a gap above or below. Call it before the first `WindowProc`.
    void InitializeGui();
    const Gui::LabelStyle& messageLabelStyle() const { return messageLabelStyle_; }

    /// Draws the newest lines and the control buttons into the current `Gui::Window`.
    void WindowProc();

private:
    void TakeNewRecords();
    void DrawControlButtons();
    Color ColorOf(LogLevel level) const;

    bool visible_ = false;
    Gui::LabelStyle messageLabelStyle_;
    Vector2 scroll_;
    std::mutex logBufferLock_;
    std::vector<RecordContainer> logBuffer_;
    std::deque<RecordContainer> messages_;
};

}  // namespace Tav
