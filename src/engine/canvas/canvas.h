// A canvas draws the graphics below its node, parents before children and in sibling order. The outermost one
// covers the screen and sets its own rectangle and pose. Graphics are flat: their depth plays no part.
#pragma once

#include "engine/canvas/ui_behaviour.h"

namespace Tav {

/// Disabling it hides its graphics, and takes them from the pointer, without deactivating a node.
class Canvas : public UIBehaviour {
public:
    /// Runs every pending layout, announces changed dimensions and rebuilds changed graphics. Within a layout
    /// pass or a rebuild it does nothing.
    static void ForceUpdateCanvases();

    /// Higher orders are drawn later and are hit first. Of a nested canvas it counts only with
    /// `overrideSorting`.
    int sortingOrder = 0;
    /// Takes a nested canvas out of its parent's order and masks.
    bool overrideSorting = false;

    // These two, and the camera, count only on the outermost canvas.
    /// The canvas is scaled so that this much of it fits the screen.
    Vector2 referenceResolution{1080, 1920};
    /// How far in front of the camera the canvas stands.
    float planeDistance = 100;

    /// With a camera the canvas stands in that camera's view and is drawn when it is. Without one it is drawn
    /// on top of everything, and its world space is the screen's pixels.
    Camera* worldCamera() const;
    void SetWorldCamera(Camera* camera);

    Canvas& rootCanvas() const;
    bool isRootCanvas() const { return &rootCanvas() == this; }
    /// Pixels of the screen per unit of the canvas.
    float scaleFactor() const;

    /// For the canvas system: takes on the present screen size and camera pose.
    void FitToScreen();

protected:
    void OnAwake() override;

private:
    friend void RegisterCanvas(TypeRegistry& types);

    Handle<Camera> worldCamera_;
};

/// Lets the pointer reach the graphics of the canvas beside it. A nested canvas needs one only if it
/// overrides the sorting.
class GraphicRaycaster : public UIBehaviour {};

/// Settings for a whole subtree. They are independent: a group with no alpha still blocks the pointer.
class CanvasGroup : public UIBehaviour {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};

/// Marks a component whose node shows, and lets the pointer hit, only what lies within its rectangle. The
/// mask of a turned rectangle is the upright box around it.
class IClipper {
public:
    virtual ~IClipper() = default;
};

class RectMask : public UIBehaviour, public IClipper {};

void RegisterCanvas(TypeRegistry& types);

}  // namespace Tav
