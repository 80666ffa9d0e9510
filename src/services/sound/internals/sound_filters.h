// Filters on a source, and the assets that describe them.
#pragma once

#include "services/sound/internals/sound_configuration.h"

namespace Tav {

/// Disposing it takes it off its source.
class ISoundFilter : public virtual IDisposable {
public:
    virtual void Attach(SceneNode& sceneNode) = 0;
    virtual void OnSourcePlay() {}
    virtual void OnSourcePause() {}
    virtual void OnSourceStop() {}
};

class ISoundFilterConfiguration : public Asset {
public:
    virtual Ptr<ISoundFilter> GetFilter() const = 0;
};

class HighPassFilterConfiguration final : public ISoundFilterConfiguration {
public:
    float cutoffFrequency = 5000;  ///< Hertz.
    float highpassResonanceQ = 1;

    Ptr<ISoundFilter> GetFilter() const override;
};

class LowPassFilterConfiguration final : public ISoundFilterConfiguration {
public:
    /// Hertz. A curve runs over the distance to the listener, and is followed while the source plays.
    AnimatedFloat freq{.valueConstant = 5000};
    float lowpassResonaceQ = 1;

    Ptr<ISoundFilter> GetFilter() const override;
};

}  // namespace Tav
