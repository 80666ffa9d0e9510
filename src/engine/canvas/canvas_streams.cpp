/*
 * Turns pointer, drag and dimension callbacks of a node into streams. Each `When...` function
 * fetches or adds a hidden component on the node and hands out one of its subjects, so repeated
 * calls share the same component. Pointer and drag events are passed on at once, while dimension
 * changes wait in the canvas system's queue until layouts have run. `CompleteWith` ties the end of
 * the subjects to the component that owns them.
 */
#include "engine/canvas/canvas_streams.h"

#include "engine/canvas/canvas_system.h"
#include "engine/canvas/ui_behaviour.h"
#include "engine/scene/node_streams.h"
#include "runtime/reactive/subject.h"
#include "runtime/reflection/type_registry.h"

namespace Tav {
namespace {

/// Completes the subjects with the component, which works even if its node was never active.
template <class... Subjects>
void CompleteWith(Component& owner, const Subjects&... subjects) {
    // The subjects are captured by value, so the action does not reach into the component's
    // members while it is being destroyed.
    AddTo(MakeDisposable([subjects...] { (subjects.OnCompleted(), ...); }), owner);
}

class PressStreams : public Component, public IPressHandler {
public:
    Subject<PointerEventData> down, up, click, exit;

    void OnPointerDown(const PointerEventData& event) override { down.OnNext(event); }
    void OnPointerUp(const PointerEventData& event) override { up.OnNext(event); }
    void OnPointerClick(const PointerEventData& event) override { click.OnNext(event); }
    void OnPointerExit(const PointerEventData& event) override { exit.OnNext(event); }

protected:
    void OnLoaded() override { CompleteWith(*this, down, up, click, exit); }
};

class DragStreams : public Component, public IDragHandler {
public:
    Subject<PointerEventData> begin, drag, end;

    void OnBeginDrag(const PointerEventData& event) override { begin.OnNext(event); }
    void OnDrag(const PointerEventData& event) override { drag.OnNext(event); }
    void OnEndDrag(const PointerEventData& event) override { end.OnNext(event); }

protected:
    void OnLoaded() override { CompleteWith(*this, begin, drag, end); }
};

class DimensionStream : public UIBehaviour {
public:
    Subject<> changed;

    // Several changes before the queue is worked off give one notification: the first sets
    // `isPending_` and queues it, and the later ones return early.
    void OnRectTransformDimensionsChange() override {
        if (std::exchange(isPending_, true)) {
            return;
        }
        // The queued function may outlive the component, so it holds a handle and does nothing
        // once that has become null.
        GetModule<CanvasSystem>().AfterLayout([self = Handle<DimensionStream>(this)] {
            if (self) {
                // Cleared before the subscribers run, so that a subscriber who changes the
                // dimensions again queues a new notification. It also means that an exception from
                // a subscriber cannot leave the flag set and silence the stream.
                self->isPending_ = false;
                self->changed.OnNext();
            }
        });
    }

protected:
    void OnLoaded() override { CompleteWith(*this, changed); }

private:
    bool isPending_ = false;
};

}  // namespace

Observable<PointerEventData> WhenPointerDown(SceneNode& node) {
    // Adding the component is what makes the node a press handler: `CanvasRoles` finds its
    // `IPressHandler` and lists it among the pointer handlers.
    return node.GetOrAddComponent<PressStreams>().down;
}

Observable<PointerEventData> WhenPointerUp(SceneNode& node) {
    return node.GetOrAddComponent<PressStreams>().up;
}

Observable<PointerEventData> WhenPointerClick(SceneNode& node) {
    return node.GetOrAddComponent<PressStreams>().click;
}

Observable<PointerEventData> WhenPointerExit(SceneNode& node) {
    return node.GetOrAddComponent<PressStreams>().exit;
}

Observable<PointerEventData> WhenBeginDrag(SceneNode& node) {
    return node.GetOrAddComponent<DragStreams>().begin;
}

Observable<PointerEventData> WhenDrag(SceneNode& node) {
    return node.GetOrAddComponent<DragStreams>().drag;
}

Observable<PointerEventData> WhenEndDrag(SceneNode& node) {
    return node.GetOrAddComponent<DragStreams>().end;
}

Observable<Unit> WhenDimensionsChanged(RectTransform& rect) {
    // This component implements no pointer interface, so asking for dimensions does not make the
    // node a pointer handler.
    return rect.sceneNode().GetOrAddComponent<DimensionStream>().changed;
}

// A node can be copied only if all its components are registered.
void RegisterCanvasStreams(TypeRegistry& types) {
    types.Class<PressStreams, Component>("PressStreams");
    types.Class<DragStreams, Component>("DragStreams");
    types.Class<DimensionStream, UIBehaviour>("DimensionStream");
}

}  // namespace Tav
