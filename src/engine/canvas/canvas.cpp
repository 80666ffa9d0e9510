/*
 * Fits each outermost canvas to the screen, or to a plane in front of its camera, and registers
 * the canvas component types. `FitToScreen` derives a size from `scaleFactor`, writes it to the
 * node's rectangle, then sets its pose and scale. It runs when a canvas awakes, when its camera is
 * replaced, and again from the canvas system. Nested canvases leave it at once, and read their
 * camera and scale from the root.
 */
#include "engine/canvas/canvas.h"

#include "engine/canvas/canvas_space.h"
#include "engine/canvas/canvas_system.h"
#include "engine/graphics/camera.h"
#include "runtime/reflection/type_registry.h"

namespace Tav {
namespace {

/// The height, in the world, of what the camera sees at that distance.
float ViewHeight(const Camera& camera, float distance) {
    const float halfAngle = camera.fieldOfView / 2 * Mathf::Deg2Rad;
    return 2 * (camera.orthographic ? camera.orthographicSize : distance * std::tan(halfAngle));
}

}  // namespace

RectTransform& UIBehaviour::rectTransform() const {
    return RectTransform::GetOrAdd(sceneNode());
}

void UIBehaviour::OnAttached() {
    rectTransform();
}

void Canvas::ForceUpdateCanvases() {
    GetModule<CanvasSystem>().Update();
}

Canvas& Canvas::rootCanvas() const {
    return *FindRootCanvas(sceneNode());
}

Camera* Canvas::worldCamera() const {
    return rootCanvas().worldCamera_;
}

void Canvas::SetWorldCamera(Camera* camera) {
    worldCamera_ = camera;
    FitToScreen();
}

// The smaller ratio wins, so the whole reference fits. With 1080 by 1920 on a screen of 540 by
// 1200 the ratios are 0.5 and 0.625; the factor is 0.5 and the canvas becomes 1080 by 2400 units.
// Raising the reference to at least 1 by 1 keeps the division from meeting zero.
float Canvas::scaleFactor() const {
    const Vector2 reference = Vector2::Max(rootCanvas().referenceResolution, Vector2::one);
    const Rect screen = WholeScreen();
    return std::min(screen.width / reference.x, screen.height / reference.y);
}

void Canvas::FitToScreen() {
    if (!isRootCanvas()) {
        return;
    }
    RectTransform& rect = rectTransform();
    const Rect screen = WholeScreen();
    const Vector2 centre(0.5f, 0.5f);
    const Vector2 size = screen.size() / scaleFactor();
    // Anchors, pivot and size are written only if the rectangle differs, so repeated calls on an
    // unchanged screen leave them alone. Pose and scale are set every time, because the camera may
    // have moved.
    if (rect.rect() != Rect(-size / 2, size)) {
        rect.SetAnchors(centre, centre);
        rect.SetPivot(centre);
        rect.SetSizeDelta(size);
    }

    float scale = scaleFactor();
    if (const Camera* camera = worldCamera_) {
        const Transform& eye = camera->transform();
        rect.SetPositionAndRotation(eye.position() + eye.forward() * planeDistance, eye.rotation());
        // Makes the canvas exactly as high as the view at that distance. A field of view of 60
        // degrees at distance 100 shows about 115.5 units, so a canvas 1920 high is scaled by
        // about 0.06.
        scale = ViewHeight(*camera, planeDistance) / size.y;
    } else {
        rect.SetPositionAndRotation(Vector3(screen.center()), Quaternion::identity);
    }
    // `scale` is meant for the world, so the parent's share is divided out. A parent flattened to
    // zero is left out, to avoid dividing by it.
    const float inherited = rect.parent() ? rect.parent()->worldScale().y : 1;
    rect.SetLocalScale(Vector3::one * (inherited != 0 ? scale / inherited : scale));
}

void Canvas::OnAwake() {
    GetModule<CanvasSystem>().AddCanvas(*this);
    FitToScreen();
}

void RegisterCanvas(TypeRegistry& types) {
    types.Class<UIBehaviour, Component>("UIBehaviour");
    types.Class<Canvas, UIBehaviour>("Canvas")
        .Member<&Canvas::sortingOrder>("sortingOrder")
        .Member<&Canvas::overrideSorting>("overrideSorting")
        .Member<&Canvas::referenceResolution>("referenceResolution")
        .Member<&Canvas::planeDistance>("planeDistance")
        .Member<&Canvas::worldCamera_>("worldCamera");
    types.Class<GraphicRaycaster, UIBehaviour>("GraphicRaycaster");
    types.Class<CanvasGroup, UIBehaviour>("CanvasGroup")
        .Member<&CanvasGroup::alpha>("alpha")
        .Member<&CanvasGroup::interactable>("interactable")
        .Member<&CanvasGroup::blocksRaycasts>("blocksRaycasts");
    types.Class<RectMask, UIBehaviour>("RectMask");
}

}  // namespace Tav
