#include "foundation/bridges/on_screen_log.h"

#include <imgui.h>

#include "engine/system/screen.h"

namespace Tav {
namespace {

ImVec4 GuiColor(Color color) {
    return {color.r, color.g, color.b, color.a};
}

bool ColoredButton(const char* label, float x, Vector2 size, ImVec4 background) {
    ImGui::SetCursorPos({x, ImGui::GetScrollY() + 2});
    ImGui::PushStyleColor(ImGuiCol_Button, background);
    const bool isPressed = ImGui::Button(label, {size.x, size.y});
    ImGui::PopStyleColor();
    return isPressed;
}

}  // namespace

void OnScreenLog::Handle(const LogRecord& record, const std::string& formattedMessage) {
    const std::scoped_lock lock(logBufferLock_);
    logBuffer_.push_back({record.level, formattedMessage});
}

void OnScreenLog::SetVisible(bool visible) {
    if (std::exchange(visible_, visible) != visible) OnVisibilityChanged.OnNext(visible);
}

Rect OnScreenLog::CalcAbsoluteRect(const Rect& rect) {
    const auto width = static_cast<float>(Screen::width());
    const auto height = static_cast<float>(Screen::height());
    return {rect.x * width, rect.y * height, rect.width * width, rect.height * height};
}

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
    ImGui::BeginChild("Messages");
    if (ImGui::IsWindowHovered(ImGuiHoveredFlags_AllowWhenBlockedByActiveItem) &&
        ImGui::IsMouseDragging(ImGuiMouseButton_Left)) {
        ImGui::SetScrollY(ImGui::GetScrollY() - 5 * ImGui::GetIO().MouseDelta.y);
        autoScroll = false;
    } else if (autoScroll) {
        ImGui::SetScrollY(0x1p31f);
    }

    ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, {0, 0});
    for (const RecordContainer& record : messages_) {
        ImGui::TextColored(GuiColor(ColorOf(record.level)), "%s", record.formattedString.c_str());
    }
    ImGui::PopStyleVar();
    // Inside the scroll view, since it would take their clicks otherwise.
    if (showControlButtons) DrawControlButtons();
    ImGui::EndChild();
}

void OnScreenLog::DrawControlButtons() {
    const ImGuiStyle& style = ImGui::GetStyle();
    const float margins = style.WindowBorderSize + 2 * style.WindowPadding.x + style.ScrollbarSize;
    const float x = std::floor(CalcAbsoluteRect(windowRect).width - margins - closeButtonSize.x);
    if (ColoredButton("X", x, closeButtonSize, GuiColor(Color::red))) SetVisible(false);

    const ImVec4 background = autoScroll ? GuiColor(Color::yellow) : style.Colors[ImGuiCol_Button];
    if (ColoredButton("AS", x - closeButtonSize.x - 8, closeButtonSize, background)) autoScroll = !autoScroll;
}

}  // namespace Tav
