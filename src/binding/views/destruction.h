// Ways for a node to leave the scene in its own time. It runs on until then.
#pragma once

#include "binding/views/scene_node_view.h"

namespace Tav {

class AnimationClip;
class TypeRegistry;

class DelayedDestruction : public Component, public IDestruction {
public:
    float delay = 0;  ///< Seconds of scaled time.

    void Destroy() override;
};

// These two play a clip of the node's `Animation` to its end, in real time if that is how it plays. Without
// the player or the clip the node goes at once.

class AnimationDestruction : public Component, public IDestruction {
public:
    std::string destructionAnimation;

    void Destroy() override;
};

class AnimationClipDestruction : public Component, public IDestruction {
public:
    Ptr<AnimationClip> clip;

    void Destroy() override;
};

void RegisterDestructions(TypeRegistry& types);

}  // namespace Tav
