/*
 * Plays a flip-book texture by scaling the material to one cell of a grid and shifting the offset
 * from cell to cell. The grid is checked on loading, and enabling the component starts the endless
 * routine that does the shifting.
 */
#include "match_views/vfx/template_parts.h"

#include "engine/graphics/renderer.h"
#include "match_views/templates.h"
#include "runtime/reflection/type_registry.h"
#include "runtime/tasks/routine.h"

namespace Tav::Kel {

void AnimatedTextureHandler::OnLoaded() {
    // UpdateTiling divides by both numbers and takes a remainder by their product, so neither may
    // be zero.
    if (columns < 1 || rows < 1) throw ArgumentException("A flip-book needs at least one column and one row");
}

void AnimatedTextureHandler::OnEnable() {
    StartRoutine(UpdateTiling());
}

Routine AnimatedTextureHandler::UpdateTiling() {
    const Ptr<Material> material = RequireComponent<Renderer>(sceneNode()).material();
    const Vector2 cell(1.0f / static_cast<float>(columns), 1.0f / static_cast<float>(rows));
    material->SetTextureScale("_MainTex", cell);
    while (true) {
        // Advances before drawing, so a start value of 0 shows frame 1 first; after the last frame
        // it wraps to 0.
        currentFrame = (currentFrame + 1) % (columns * rows);
        // With 4 columns and 2 rows, frame 5 is column 1, row 1, at offset (0.25, 0.5).
        const int column = currentFrame % columns;
        const int row = currentFrame / columns;
        material->SetTextureOffset("_MainTex",
                                   {static_cast<float>(column) * cell.x, static_cast<float>(row) * cell.y});
        co_yield WaitForSeconds{1 / fps};
    }
}

void RegisterTemplateParts(TypeRegistry& types) {
    types.Class<AnimatedTextureHandler, Component>("AnimatedTextureHandler")
        .Member<&AnimatedTextureHandler::columns>("columns")
        .Member<&AnimatedTextureHandler::rows>("rows")
        .Member<&AnimatedTextureHandler::fps>("fps")
        .Member<&AnimatedTextureHandler::currentFrame>("currentFrame");
    types.Class<HugTimeItemVFX, Component>("HugTimeItemVFX")
        .Member<&HugTimeItemVFX::content>("content")
        .Method<&HugTimeItemVFX::SetContentPosition>("SetContentPosition");
}

}  // namespace Tav::Kel
