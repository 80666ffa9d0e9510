// What happens to a node on a canvas, as streams. None replays, and all complete when the node is destroyed.
// Asking for a press or a drag stream makes the node a handler of that kind for good, whether or not a widget
// on it is interactable.
#pragma once

#include "engine/canvas/events/pointer_events.h"
#include "engine/canvas/rect_transform.h"
#include "runtime/reactive/observable.h"

namespace Tav {

Observable<PointerEventData> WhenPointerDown(SceneNode& node);
Observable<PointerEventData> WhenPointerUp(SceneNode& node);
Observable<PointerEventData> WhenPointerClick(SceneNode& node);
Observable<PointerEventData> WhenPointerExit(SceneNode& node);

Observable<PointerEventData> WhenBeginDrag(SceneNode& node);
Observable<PointerEventData> WhenDrag(SceneNode& node);
Observable<PointerEventData> WhenEndDrag(SceneNode& node);

/// The rectangle of an active node changed its size or pivot. It fires once the pending layout is done, so a
/// subscriber sees settled sizes and may change anything.
Observable<Unit> WhenDimensionsChanged(RectTransform& rect);

void RegisterCanvasStreams(TypeRegistry& types);

}  // namespace Tav
