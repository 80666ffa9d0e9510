// What the stations of a winding path share, whether they are missions or milestones.
#pragma once

#include "binding/lists/selection_container.h"
#include "binding/views/view.h"
#include "runtime/math/vector.h"

namespace Tav {
class RawImage;
class TypeRegistry;
}  // namespace Tav

namespace Tav::Kel {

class IMetaTutorialController;
class IMetaTutorialModel;

class PathNodeViewModel : public WithCompositeDisposable, public ISelectable {
public:
    Observable<std::string> level;
    Observable<bool> isLocked;
    Observable<bool> isBottom;  ///< Even nodes stand on the other side of the path.
    Observable<bool> isLast;
    /// The tutorial points at the first node until the campaign has been played.
    Observable<bool> arrowEnabled;
    ReactiveCommand<> onClick;

protected:
    PathNodeViewModel(int index, int shownLevel, bool last, const IMetaTutorialModel& tutorialModel,
                      const IMetaTutorialController& tutorialController);
};

/// `start`, then the selection; each one frame late, when the list has been laid out.
Observable<int> ScrollWithSelection(int start, const ISelectionModel& list, WithCompositeDisposable& owner);

/// While it is bound, lets the textures of a node's images drift.
class ScrollingTextureView : public View<PathNodeViewModel> {
public:
    std::vector<Handle<RawImage>> images;
    Vector2 speed;   ///< Texture units a second.
    Vector2 offset;  ///< Within 0..1.

    void Bind(const Ptr<PathNodeViewModel>& node, ITypedBinder& binder,
              CompositeDisposable& container) override;

private:
    void Drift();
};

class MissionItemView final : public ScrollingTextureView {};
class MilestoneItemView final : public ScrollingTextureView {};

void RegisterPathNode(TypeRegistry& types);

}  // namespace Tav::Kel
