// The module behind `Input`: it folds each frame's events into the state that the game polls.
#pragma once

#include <array>
#include <map>

#include "engine/engine.h"
#include "engine/input/input.h"

namespace Tav {

/// A key or button over one frame.
struct ButtonState {
    bool isHeld = false;
    bool wentDown = false;
    bool wentUp = false;

    void Set(bool held);
    /// A tap that began and ended between two frames still counts as held for one.
    bool readsHeld() const { return isHeld || wentDown; }
};

class InputSystem final : public EngineModule {
public:
    /// Makes the queued events this frame's.
    void BeginFrame();
    /// After the events that are queued so far, every key is let go and every touch cancelled.
    void ReleaseEverything() { releaseAfter_ = queue.size(); }

    ButtonState Key(KeyCode key) const;
    ButtonState MouseButton(int button) const;
    ButtonState NamedButton(std::string_view name) const;
    float Axis(std::string_view name) const;
    int gamepadCount() const { return static_cast<int>(gamepads_.size()); }

    std::vector<InputEvent> queue;
    std::vector<InputEvent> events;
    std::vector<Touch> touches;
    Vector2 mousePosition;
    Vector2 scrollDelta;
    bool gameControlsBlocked = false;
    bool isTyping = false;

private:
    static constexpr size_t kControlCount = static_cast<size_t>(GamepadControl::Count);
    using GamepadState = std::array<float, kControlCount>;

    void ForgetLastFrame();
    void Accept(InputEvent event);
    void AcceptReleases();
    // False for an event that makes no sense now, such as the release of what is not held.
    bool Apply(const PointerInput& input);
    bool Apply(const MouseButtonInput& input);
    bool Apply(const WheelInput& input);
    bool Apply(const KeyInput& input);
    bool Apply(const TextInput&) { return true; }
    bool Apply(const GamepadInput& input);
    bool Apply(const GamepadRemoved& input);
    void RefreshGameButtons();
    Vector2 Stick(GamepadControl x, GamepadControl y) const;
    Vector2 KeyPad(KeyCode left, KeyCode right, KeyCode up, KeyCode down) const;
    Vector2 ArrowKeys() const {
        return KeyPad(KeyCode::LeftArrow, KeyCode::RightArrow, KeyCode::UpArrow, KeyCode::DownArrow);
    }
    /// The arrows as a stick, pushed further out the longer they are held.
    Vector2 ArrowStick() const;

    std::array<ButtonState, static_cast<size_t>(KeyCode::Count)> keys_;
    std::array<ButtonState, 3> mouseButtons_;
    std::array<ButtonState, kControlCount> gameButtons_;  ///< Of all gamepads and the keyboard together.
    std::map<int, GamepadState> gamepads_;
    std::optional<size_t> releaseAfter_;
    float arrowsHeldFor_ =
        0;  ///< Real seconds, up to this frame, that some arrow has been held with the controls free.
};

}  // namespace Tav
