// A panel for authors: a column of buttons that each fire a trigger of the first animator below its node.
#pragma once

#include "engine/system/gui.h"

namespace Tav {

class Animator;
class TypeRegistry;

class IAnimatorAction {
public:
    virtual ~IAnimatorAction() = default;

    std::string valueNameId;

    virtual void Apply(Animator& animator) const = 0;
};

struct AnimValue {
    std::string valueBlendId;
    float valueBlend = 0;

    void Apply(Animator& animator) const;
};

/// Fires the trigger, and then sets the value if there is one.
class AnimTrigger : public IAnimatorAction {
public:
    AnimTrigger(const char* trigger, std::optional<AnimValue> value = std::nullopt)
        : animValue(std::move(value)) {
        valueNameId = trigger;
    }

    std::optional<AnimValue> animValue;

    void Apply(Animator& animator) const override;
};

class editAnimations : public GuiComponent {
    void OnStart() override;
    void OnGui() override;

    Handle<Animator> animator_;
};

void RegisterEditAnimations(TypeRegistry& types);

}  // namespace Tav
