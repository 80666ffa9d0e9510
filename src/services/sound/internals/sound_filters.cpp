/*
 * Puts low-pass and high-pass filters on a source's scene node and removes them again. The
 * configurations choose between a fixed cutoff and one that follows the distance to the listener;
 * the latter is updated through the pump from play until pause or stop.
 */
#include "services/sound/internals/sound_filters.h"

#include "engine/scene/transform.h"
#include "services/sound/internals/update_pump.h"

namespace Tav {
namespace {

template <class EngineFilter>
class FixedFilter : public ISoundFilter {
public:
    FixedFilter(float cutoffFrequency, float resonanceQ)
        : cutoffFrequency_(cutoffFrequency), resonanceQ_(resonanceQ) {}

    void Attach(SceneNode& sceneNode) override {
        filter_ = &sceneNode.AddComponent<EngineFilter>();
        filter_->cutoffFrequency = cutoffFrequency_;
        filter_->resonanceQ = resonanceQ_;
    }

    // Clearing the handle makes a second call do nothing.
    void Dispose() override {
        if (filter_) DestroyImmediate(&*filter_);
        filter_ = nullptr;
    }

protected:
    Handle<EngineFilter> filter_;

private:
    float cutoffFrequency_;
    float resonanceQ_;
};

using LowPassFilter = FixedFilter<AudioLowPassFilter>;
using HighPassFilter = FixedFilter<AudioHighPassFilter>;

class DynamicLowPassFilter final : public LowPassFilter {
public:
    // The cutoff of 0 is a placeholder that Attach overwrites from the curve.
    DynamicLowPassFilter(AnimationCurve cutoffByDistance, float resonanceQ)
        : LowPassFilter(0, resonanceQ), cutoffByDistance_(std::move(cutoffByDistance)) {}

    void Attach(SceneNode& sceneNode) override {
        // The base call creates the filter, without which FollowDistance does nothing.
        LowPassFilter::Attach(sceneNode);
        FollowDistance();
    }

    void OnSourcePlay() override {
        // Evaluated at once, so the sound does not begin with the cutoff left from an earlier
        // position.
        FollowDistance();
        animateFrequency_.Register();
    }

    void OnSourcePause() override { animateFrequency_.Unregister(); }
    void OnSourceStop() override { animateFrequency_.Unregister(); }

private:
    void FollowDistance() {
        if (filter_) filter_->cutoffFrequency = cutoffByDistance_.Evaluate(DistanceToListener());
    }

    float DistanceToListener() {
        // Looked up on demand, and again whenever the handle is empty. Without a listener the
        // distance is 0, so the curve's start value applies.
        if (!listener_) listener_ = Scenes::FindFirst<AudioListener>();
        return listener_
                   ? Vector3::Distance(filter_->transform().position(), listener_->transform().position())
                   : 0;
    }

    AnimationCurve cutoffByDistance_;
    Handle<AudioListener> listener_;
    PumpHandler animateFrequency_{[this] { FollowDistance(); }};
};

}  // namespace

Ptr<ISoundFilter> HighPassFilterConfiguration::GetFilter() const {
    return Make<HighPassFilter>(cutoffFrequency, highpassResonanceQ);
}

Ptr<ISoundFilter> LowPassFilterConfiguration::GetFilter() const {
    if (freq.isConstant) return Make<LowPassFilter>(freq.valueConstant, lowpassResonaceQ);
    return Make<DynamicLowPassFilter>(freq.valueCurve, lowpassResonaceQ);
}

}  // namespace Tav
