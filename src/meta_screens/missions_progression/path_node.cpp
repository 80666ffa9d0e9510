/*
 * Supplies the common parts of a path: the fixed facts of a node, a scroll position that follows a
 * selection, and a view whose textures drift. Derived view models fill in the lock and the click,
 * which the base constructor leaves unset. The view changes only its images and its own offset,
 * once a frame.
 */
#include "meta_screens/missions_progression/path_node.h"

#include "engine/canvas/widgets/image.h"
#include "engine/system/time.h"
#include "meta_screens/missions_progression/meta_tutorial.h"
#include "runtime/base/format.h"
#include "runtime/reflection/type_registry.h"
#include "shell/menu_streams.h"

namespace Tav::Kel {

// The side of the path and the arrow depend on index, while shownLevel is only displayed. The
// arrow also waits until no dialog is open.
PathNodeViewModel::PathNodeViewModel(int index, int shownLevel, bool last,
                                     const IMetaTutorialModel& tutorialModel,
                                     const IMetaTutorialController& tutorialController)
    : level(Observables::Return(ToText(shownLevel))),
      isBottom(Observables::Return(index % 2 == 0)),
      isLast(Observables::Return(last)),
      arrowEnabled(index == 1 ? And(tutorialModel.showCampaignFlow, tutorialController.hasNoOpenedDialogs)
                              : Observables::Return(false)) {}

// The selection replays its current index on subscription; the read-only property drops a repeat,
// so a selection already at start does not scroll twice.
Observable<int> ScrollWithSelection(int start, const ISelectionModel& list, WithCompositeDisposable& owner) {
    return AddTo(list.selectionIndex.StartWith(start).DelayFrame(1).ToReadOnlyReactiveProperty(), owner);
}

void ScrollingTextureView::Bind(const Ptr<PathNodeViewModel>&, ITypedBinder&,
                                CompositeDisposable& container) {
    Observables::EveryUpdate().Subscribe(container, [self = Handle(this)] { self->Drift(); });
}

void ScrollingTextureView::Drift() {
    offset += speed * Time::deltaTime();
    // Taking off the floor wraps both directions: 1.25 becomes 0.25 and -0.25 becomes 0.75. The
    // offset thus stays small and keeps its precision however long the view runs.
    offset -= Vector2(std::floor(offset.x), std::floor(offset.y));
    for (const Handle<RawImage>& image : images) {
        // Skips handles that no longer lead to an image, and keeps the size of the rectangle so
        // that only its position moves.
        if (image) image->SetUvRect(Rect(offset, image->uvRect().size()));
    }
}

void RegisterPathNode(TypeRegistry& types) {
    types.Class<PathNodeViewModel, ISelectable>("PathNodeViewModel")
        .Member<&PathNodeViewModel::level>("level")
        .Member<&PathNodeViewModel::isLocked>("isLocked")
        .Member<&PathNodeViewModel::isBottom>("isBottom")
        .Member<&PathNodeViewModel::isLast>("isLast")
        .Member<&PathNodeViewModel::arrowEnabled>("arrowEnabled")
        .Member<&PathNodeViewModel::onClick>("onClick");
    types.Class<ScrollingTextureView, ViewBase>("ScrollingTextureView")
        .Member<&ScrollingTextureView::images>("images")
        .Member<&ScrollingTextureView::speed>("speed")
        .Member<&ScrollingTextureView::offset>("offset");
    types.Class<MissionItemView, ScrollingTextureView>("MissionItemView");
    types.Class<MilestoneItemView, ScrollingTextureView>("MilestoneItemView");
}

}  // namespace Tav::Kel
