/*
 * Plays one clip at a time by moving an AnimationState along its clip and sampling it onto the
 * subtree. States are made on demand by states(), which lookups by clip or name go through, and
 * playing_ points at the current one. Advance binds a state to the nodes when it is first shown.
 */
#include "engine/animation/animation.h"

#include <algorithm>

namespace Tav {

std::deque<AnimationState>& Animation::states() {
    const auto ensureState = [this](const Ptr<AnimationClip>& candidate) {
        if (candidate && std::ranges::find(states_, candidate, &AnimationState::clip_) == states_.end()) {
            // A deque leaves its elements in place as it grows, so playing_ stays valid.
            states_.emplace_back(candidate);
        }
    };
    ensureState(clip);
    std::ranges::for_each(clips, ensureState);
    return states_;
}

AnimationState* Animation::FindState(std::string_view clipName) {
    for (AnimationState& state : states()) {
        if (state.clip_->name == clipName) return &state;
    }
    return nullptr;
}

Ptr<AnimationClip> Animation::GetClip(std::string_view clipName) {
    const AnimationState* state = FindState(clipName);
    return state ? state->clip_ : nullptr;
}

bool Animation::Play() {
    return clip && Start(&*std::ranges::find(states(), clip, &AnimationState::clip_));
}

bool Animation::Play(std::string_view clipName) {
    return Start(FindState(clipName));
}

bool Animation::Start(AnimationState* state) {
    if (!state) return false;
    // A speed of 0 marks a clip that someone scrubs, and the position is theirs.
    if (state->speed != 0) state->time = 0;
    playing_ = state;
    return true;
}

void Animation::OnEnable() {
    AnimatedComponent::OnEnable();
    // A Play made while disabled wins over the default clip.
    if (playAutomatically && !playing_) Play();
}

void Animation::OnDisable() {
    AnimatedComponent::OnDisable();
    Stop();
}

void Animation::Advance(float seconds) {
    AnimationState* state = std::exchange(playing_, nullptr);  // Stays stopped if it cannot be bound.
    if (!state) return;
    if (!state->bound_) state->bound_.emplace(state->clip_, sceneNode());

    const float from = state->time;
    const float to = state->time += seconds * state->speed;
    // Decided before the events go out, so that a listener's own Play or Stop is not overwritten.
    // At 1.9 s of a 2 s clip, a step of 0.2 s gives 2.1, and playback ends with this sample.
    if (state->clip_->loop || state->speed == 0 || to < state->length()) playing_ = state;
    state->bound_->Sample(to);
    state->bound_->RaiseEvents(from, to);
}

}  // namespace Tav
