// Plays one of its clips at a time on its node's subtree. A finished or stopped clip leaves things as they
// are.
#pragma once

#include <deque>
#include <optional>

#include "engine/animation/animated_component.h"
#include "engine/animation/animation_clip.h"

namespace Tav {

/// Where one clip of a player stands. To scrub a playing clip, set the speed to 0 and then the time.
class AnimationState {
public:
    explicit AnimationState(Ptr<AnimationClip> clip) : clip_(std::move(clip)) {}

    float time = 0;  ///< Seconds.
    float speed = 1;

    const Ptr<AnimationClip>& clip() const { return clip_; }
    float length() const { return clip_->length; }
    float normalizedTime() const { return length() > 0 ? time / length() : 1; }
    void SetNormalizedTime(float value) { time = value * length(); }

private:
    friend class Animation;

    Ptr<AnimationClip> clip_;
    std::optional<BoundClip> bound_;  ///< Made when it is first shown.
};

class Animation : public AnimatedComponent {
public:
    Animation() : AnimatedComponent(FramePhase::Animation) {}

    Ptr<AnimationClip> clip;                ///< The default one; may be null.
    std::vector<Ptr<AnimationClip>> clips;  ///< Further ones, played by name.
    bool playAutomatically = true;          ///< Plays the default clip whenever the component is enabled.

    /// From the start, stopping whatever played. False, changing nothing, when there is no such clip.
    bool Play();
    bool Play(std::string_view clipName);
    void Stop() { playing_ = nullptr; }
    bool isPlaying() const { return playing_ != nullptr; }

    /// Null when there is none of that name.
    Ptr<AnimationClip> GetClip(std::string_view clipName);
    /// One for each clip.
    std::deque<AnimationState>& states();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Advance(float seconds) override;

private:
    AnimationState* FindState(std::string_view clipName);
    bool Start(AnimationState* state);

    std::deque<AnimationState> states_;
    AnimationState* playing_ = nullptr;
};

}  // namespace Tav
