// Flattens canvases into what is drawn or can be hit, from back to front. Drawing and hit tests share this
// one walk, so they cannot disagree about order, masks or groups.
#pragma once

#include <span>
#include <vector>

#include "engine/canvas/canvas_space.h"
#include "runtime/math/color.h"

namespace Tav {

class Camera;
class Graphic;
class RectTransform;

struct CanvasItem {
    RectTransform* rect = nullptr;
    Graphic* graphic = nullptr;  ///< Null for a node that handles the pointer and has no graphic.
    Affine2 toScreen;
    Rect clip;  ///< In pixels.
    float canvasScale = 1;
    float zoom = 1;  ///< The scale relative to the canvas, without that of a pressed widget.
    Color tint = Color::white;
    bool isGrey = false;
    int sortingOrder = 0;
};

enum class WalkPurpose { Drawing, Pointer };

/// Replaces the content of `items`. Canvases of equal order keep the order they are given in.
void CollectItems(std::span<Canvas* const> roots, WalkPurpose purpose, std::vector<CanvasItem>& items);

/// Null for a canvas that is drawn on top, as one whose camera is switched off is.
const Camera* DrawingCameraOf(const Canvas& root);

}  // namespace Tav
