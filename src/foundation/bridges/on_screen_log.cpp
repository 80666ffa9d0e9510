/*
 * Gathers log records and draws them as a scrolling list. `Handle` only appends to a buffer under
 * a lock, and `WindowProc` moves that buffer into its own list before drawing, so the lock is not
 * held while the GUI works.
 */
#include "foundation/bridges/on_screen_log.h"

#include "engine/system/screen.h"

namespace Tav {
namespace {

// Negative, so that the list moves with the pointer: a drag of 10 pixels changes the scroll
// position by -50.
constexpr float kScrollPerDraggedPixel = -5;
// Far beyond the height of a real list. The position that `ScrollView` returns replaces it.
constexpr float kScrolledToEnd = 0x1p31f;

}  // namespace

void OnScreenLog::Handle(const LogRecord& record, const std::string& formattedMessage) {
    const std::scoped_lock lock(logBufferLock_);
    logBuffer_.push_back({record.level, formattedMessage});
}

void OnScreenLog::SetVisible(bool visible) {
    if (std::exchange(visible_, visible) != visible) OnVisibilityChanged.OnNext({this, visible});
}

// Takes shares of the screen: a width of 0.5 on a screen 720 wide gives 360.
Rect OnScreenLog::CalcAbsoluteRect(const Rect& rect) {
    const auto width = static_cast<float>(Screen::width());
    const auto height = static_cast<float>(Screen::height());
    return {rect.x * width, rect.y * height, rect.width * width, rect.height * height};
}

void OnScreenLog::InitializeGui() {
    messageLabelStyle_ = Gui::skinLabelStyle();
    for (Gui::RectOffset* offset :
         {&messageLabelStyle_.border, &messageLabelStyle_.margin, &messageLabelStyle_.padding}) {
        offset->top = offset->bottom = 0;
    }
}

// Drops the oldest messages above the maximum; a negative maximum counts as 0 and keeps none.
void OnScreenLog::TakeNewRecords() {
    const std::scoped_lock lock(logBufferLock_);
    std::ranges::move(std::exchange(logBuffer_, {}), std::back_inserter(messages_));
    while (std::ssize(messages_) > std::max(maxMessageCount, 0)) messages_.pop_front();
}

Color OnScreenLog::ColorOf(LogLevel level) const {
    if (level < LogLevel::Info) return debugColor;
    if (level == LogLevel::Info) return infoColor;
    if (level == LogLevel::Warn) return warningColor;
    return level == LogLevel::Error ? errorColor : criticalColor;
}

void OnScreenLog::WindowProc() {
    TakeNewRecords();
    if (const std::optional<Vector2> drag = Gui::pointerDrag()) {
        scroll_.y += drag->y * kScrollPerDraggedPixel;
        // Dragging ends the automatic scrolling until the "AS" button turns it on again.
        autoScroll = false;
    } else if (autoScroll) {
        scroll_.y = kScrolledToEnd;
    }

    scroll_ = Gui::ScrollView(scroll_, [this] {
        for (const RecordContainer& record : messages_)
            Gui::Label(record.formattedString, ColorOf(record.level), messageLabelStyle_);
    });
    if (showControlButtons) DrawControlButtons();
}

void OnScreenLog::DrawControlButtons() {
    const float x =
        std::floor(CalcAbsoluteRect(windowRect).width - Gui::scrollbarWidth() - closeButtonSize.x);
    Rect area(x, 2, closeButtonSize.x, closeButtonSize.y);
    if (Gui::Button(area, "X", Color::red)) SetVisible(false);

    // One button width and a gap of 8 to the left.
    area.x -= closeButtonSize.x + 8;
    if (Gui::Button(area, "AS", autoScroll ? std::optional(Color::yellow) : std::nullopt))
        autoScroll = !autoScroll;
}

}  // namespace Tav
