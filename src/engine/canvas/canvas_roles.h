// Which components of a node play which part on the canvas, so that no walk of the tree has to cast.
#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace Tav {

class Canvas;
class CanvasGroup;
class Graphic;
class ILayoutController;
class ILayoutElement;
class ILayoutIgnorer;
class IPressHandler;
class Selectable;
class UIBehaviour;

/// An interface together with the component that implements it.
template <class Interface>
struct Role {
    Component* component;
    Interface* player;
};

inline bool IsRunning(const Component* component) {
    return component && component->isActiveAndEnabled();
}

/// Disabled components are listed too.
struct CanvasRoles {
    explicit CanvasRoles(const SceneNode& node);

    /// Components are only ever appended or removed, so their number and the last one identify the list.
    bool Describes(const SceneNode& node) const {
        return node.components().size() == componentCount && node.components().back()->instanceId() == lastId;
    }

    bool HasRunningGroup() const;
    /// Whether a running component handles presses or drags.
    bool HandlesPointer() const;

    std::size_t componentCount;
    std::int32_t lastId;

    std::vector<Graphic*> graphics;
    Canvas* canvas = nullptr;
    CanvasGroup* group = nullptr;
    Selectable* selectable = nullptr;
    Component* clipper = nullptr;
    Component* raycaster = nullptr;

    std::vector<UIBehaviour*> behaviours;
    std::vector<Role<IPressHandler>> pointerHandlers;  ///< The player is null for one that only drags.
    std::vector<Role<ILayoutElement>> elements;
    std::vector<Role<ILayoutController>> fitters;
    std::vector<Role<ILayoutController>> groups;
    std::vector<Role<ILayoutIgnorer>> ignorers;

private:
    void Add(UIBehaviour& behaviour);
};

}  // namespace Tav
