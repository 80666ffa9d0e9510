/*
 * Keeps the enabled lights listed in GraphicsSystem, in the order they were enabled.
 */
#include "engine/graphics/light.h"

#include "engine/graphics/graphics_system.h"

namespace Tav {

void Light::OnEnable() {
    GraphicsSystem::Get().lights.push_back(this);
}

void Light::OnDisable() {
    std::erase(GraphicsSystem::Get().lights, this);
}

}  // namespace Tav
