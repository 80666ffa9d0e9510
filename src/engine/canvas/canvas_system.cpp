/*
 * Keeps the queues of pending layouts, notifications and graphic rebuilds, and works them off at
 * fixed points of the frame. `Update` runs layouts until they settle, then notifications, each
 * round followed by the layouts it caused, and rebuilds graphics last, when sizes are known. Flags
 * for a running layout, rebuild or notification decide what a nested call may do. The queues hold
 * handles, so an object destroyed while waiting is skipped.
 */
#include "engine/canvas/canvas_system.h"

#include "engine/canvas/canvas.h"
#include "engine/canvas/canvas_streams.h"
#include "engine/canvas/drawing/canvas_renderer.h"
#include "engine/canvas/events/pointer_router.h"
#include "engine/canvas/layout/layout_groups.h"
#include "engine/canvas/layout/layout_passes.h"
#include "engine/canvas/widgets/dropdown.h"
#include "engine/canvas/widgets/image.h"
#include "engine/canvas/widgets/input_field.h"
#include "engine/canvas/widgets/scroll_rect.h"
#include "engine/canvas/widgets/slider.h"
#include "engine/canvas/widgets/text.h"
#include "engine/graphics/graphics.h"
#include "engine/system/guarded.h"

namespace Tav {
namespace {

/// Layouts that keep changing one another go on in the next frame rather than for ever.
constexpr int kMostLayoutRounds = 12;

// Counts the node itself, so a parent has a smaller depth than its children; null gives 0.
int DepthOf(const RectTransform* rect) {
    int depth = 0;
    for (const Transform* above = rect; above; above = above->parent()) {
        ++depth;
    }
    return depth;
}

}  // namespace

CanvasSystem::CanvasSystem()
    : pointers_(std::make_unique<PointerRouter>(*this)),
      renderer_(std::make_unique<CanvasRenderer>(glyphs_)),
      cameraSubscription_(Graphics::OnCameraDrawn([this](Camera& camera) { Draw(&camera); })) {}

CanvasSystem::~CanvasSystem() = default;

void CanvasSystem::OnPhase(FramePhase phase) {
    // Roots are fitted before both phases, so that hit testing and layout each work with the
    // present screen size and camera pose.
    if (phase == FramePhase::Pointers || phase == FramePhase::Layout) {
        for (Canvas* root : RootCanvases()) {
            root->FitToScreen();
        }
    }
    if (phase == FramePhase::Pointers) {
        pointers_->DeliverInput();
    } else if (phase == FramePhase::Layout) {
        Update();
    } else if (phase == FramePhase::Canvas) {
        Draw(nullptr);
    }
}

void CanvasSystem::OnShutdown() {
    // The subscription goes first, because its callback draws through `renderer_`.
    cameraSubscription_.reset();
    renderer_.reset();
}

void CanvasSystem::AddCanvas(Canvas& canvas) {
    canvases_.emplace_back(&canvas);
}

std::vector<Canvas*> CanvasSystem::RootCanvases() {
    // Handles of destroyed canvases have become null and are dropped here, before the loop
    // dereferences the rest.
    std::erase(canvases_, nullptr);
    std::vector<Canvas*> roots;
    for (Canvas* canvas : canvases_) {
        if (canvas->sceneNode().activeInHierarchy() && canvas->isRootCanvas()) {
            roots.push_back(canvas);
        }
    }
    return roots;
}

void CanvasSystem::QueueLayout(RectTransform& root) {
    // Each root waits at most once. Only the innermost running layout is refused, as `RunLayout`
    // replaces the pointer while it is nested; an outer root can still be queued from within.
    if (&root != layoutInProgress_ &&
        std::ranges::find(pendingLayouts_, &root, &Handle<RectTransform>::get) == pendingLayouts_.end()) {
        pendingLayouts_.emplace_back(&root);
    }
}

void CanvasSystem::QueueRebuild(Graphic& graphic) {
    pendingRebuilds_.emplace_back(&graphic);
}

void CanvasSystem::AfterLayout(std::function<void()> notification) {
    pendingNotifications_.push_back(std::move(notification));
}

void CanvasSystem::RunLayout(RectTransform& root) {
    // The previous root is restored afterwards, so a layout started inside another leaves the
    // outer one marked as running. `Guarded` keeps an exception from skipping that step.
    const RectTransform* outer = std::exchange(layoutInProgress_, &root);
    Guarded([&] { RunLayoutPasses(root); });
    layoutInProgress_ = outer;
}

void CanvasSystem::RunLayouts() {
    for (int round = 0; round < kMostLayoutRounds && !pendingLayouts_.empty(); ++round) {
        // Taking the whole queue lets requests made during this round collect for the next one.
        // Whatever is left after the last round stays queued.
        auto roots = std::exchange(pendingLayouts_, {});
        // Outer roots go first, because their layout may resize the inner ones. Equal depths keep
        // the order in which they were queued.
        std::ranges::stable_sort(roots, {}, DepthOf);
        for (const Handle<RectTransform>& root : roots) {
            if (root && root->sceneNode().activeInHierarchy()) {
                // An outer layout of this round may have asked for it once more.
                std::erase(pendingLayouts_, root);
                RunLayout(*root);
            }
        }
    }
}

void CanvasSystem::RebuildGraphics() {
    isRebuilding_ = true;
    // A rebuild requested while this loop runs lands in the fresh queue and waits for the next
    // update.
    for (const Handle<Graphic>& graphic : std::exchange(pendingRebuilds_, {})) {
        if (graphic) {
            graphic->Rebuild();
        }
    }
    isRebuilding_ = false;
}

void CanvasSystem::Update() {
    // Layout and rebuild code may call `ForceUpdateCanvases`; returning here keeps it from
    // starting the queues again beneath itself.
    if (layoutInProgress_ || isRebuilding_) {
        return;
    }
    RunLayouts();
    // A notification may force an update: that gets its layouts, and leaves the rest to this call.
    if (std::exchange(isNotifying_, true)) {
        return;
    }
    // Notifications may queue layouts and further notifications, so both are repeated within a
    // bound. With 12 rounds here and 12 in each `RunLayouts`, one call makes at most 12 + 12 * 12
    // = 156 layout rounds of its own.
    for (int round = 0; round < kMostLayoutRounds && !pendingNotifications_.empty(); ++round) {
        for (const auto& notification : std::exchange(pendingNotifications_, {})) {
            Guarded(notification);
        }
        RunLayouts();
    }
    isNotifying_ = false;
    RebuildGraphics();
}

void CanvasSystem::Draw(const Camera* camera) {
    std::vector<Canvas*> roots = RootCanvases();
    // Only the canvases belonging to this camera remain. The canvas phase passes null, which
    // selects those without a drawing camera.
    std::erase_if(roots, [&](const Canvas* root) { return DrawingCameraOf(*root) != camera; });
    renderer_->Draw(roots, camera);
}

const Font& CanvasSystem::defaultFont() {
    // Loaded on first use and kept, so later calls return the same font.
    if (!defaultFont_) {
        defaultFont_ = Font::Default();
    }
    return *defaultFont_;
}

void RegisterCanvasTypes(TypeRegistry& types) {
    RegisterRectTransform(types);
    RegisterCanvas(types);
    RegisterCanvasStreams(types);
    RegisterGraphic(types);
    RegisterLayout(types);
    RegisterLayoutGroups(types);
    RegisterImages(types);
    RegisterTexts(types);
    RegisterSelectables(types);
    RegisterSliders(types);
    RegisterScrollRect(types);
    RegisterInputFields(types);
    RegisterDropdown(types);
}

}  // namespace Tav
