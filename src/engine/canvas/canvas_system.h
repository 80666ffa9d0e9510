// The canvas's part of the frame: pointers after the input, layout and rebuilds after the late update, and
// drawing with each camera and once more on top. An exception in a handler, a layout or a rebuild is logged
// and stops nothing else.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/canvas/text/glyph_atlas.h"
#include "engine/engine.h"
#include "engine/scene/handle.h"
#include "runtime/base/disposable.h"

namespace Tav {

class Camera;
class Canvas;
class CanvasRenderer;
class Graphic;
class InputField;
class PointerRouter;
class RectTransform;
class TypeRegistry;

class CanvasSystem : public EngineModule {
public:
    CanvasSystem();
    ~CanvasSystem() override;

    void OnPhase(FramePhase phase) override;
    void OnShutdown() override;

    void AddCanvas(Canvas& canvas);
    /// The outermost canvases on active nodes, in the order they awoke.
    std::vector<Canvas*> RootCanvases();

    void QueueLayout(RectTransform& root);
    void QueueRebuild(Graphic& graphic);
    /// Runs when no layout is pending any more.
    void AfterLayout(std::function<void()> notification);
    /// Lays out a subtree now. What the pass itself changes does not queue it again.
    void RunLayout(RectTransform& root);
    /// Works off all three queues.
    void Update();

    const Font& defaultFont();
    GlyphAtlas& glyphs() { return glyphs_; }
    PointerRouter& pointers() { return *pointers_; }

    Handle<InputField> focusedField;

private:
    void RunLayouts();
    void RebuildGraphics();
    void Draw(const Camera* camera);

    std::vector<Handle<Canvas>> canvases_;
    std::vector<Handle<RectTransform>> pendingLayouts_;
    std::vector<Handle<Graphic>> pendingRebuilds_;
    std::vector<std::function<void()>> pendingNotifications_;
    const RectTransform* layoutInProgress_ = nullptr;
    bool isRebuilding_ = false;
    bool isNotifying_ = false;

    Ptr<Font> defaultFont_;
    GlyphAtlas glyphs_;
    std::unique_ptr<PointerRouter> pointers_;
    std::unique_ptr<CanvasRenderer> renderer_;
    Disposable cameraSubscription_;
};

void RegisterCanvasTypes(TypeRegistry& types);

}  // namespace Tav
