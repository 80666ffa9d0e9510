// Holds one content, and swaps it for the next with a clip of the `Animation` beside it. Contents are shown
// in the order they were given, one transition at a time, and are destroyed once they have left.
#pragma once

#include <deque>

#include "engine/scene/transform.h"

namespace Tav {

class TypeRegistry;

class ISceneNodeSlot {
public:
    virtual ~ISceneNodeSlot() = default;

    /// What will be shown once every waiting swap has run. Null is an empty slot.
    virtual SceneNode* content() const = 0;
    virtual void SetContent(SceneNode* content) = 0;
};

class AnimatedSlot : public Component, public ISceneNodeSlot {
public:
    SceneNode* content() const override { return queue_.back(); }
    /// Takes over the node, which stays inactive until its turn.
    void SetContent(SceneNode* content) override;

private:
    friend void RegisterAnimatedSlot(TypeRegistry& types);

    void OnUpdate() override;

    Handle<Transform> bringInParent_;
    Handle<Transform> fadeOutParent_;
    std::string transitionAnimationName_;
    Handle<SceneNode> leaving_;
    std::deque<Handle<SceneNode>> queue_{nullptr};  ///< Never empty: the first is what is shown.
};

void RegisterAnimatedSlot(TypeRegistry& types);

}  // namespace Tav
