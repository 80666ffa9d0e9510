// One pooled view for each supply drop and each star of the world. A view has one second after its object has
// left to play its exit, and then returns to the pool even if the match is over.
#pragma once

#include "match/runtime/scene_node_pool.h"
#include "match/runtime/world_property.h"

namespace Tav::Kel {

struct SupplyDrop;
struct SupplyStar;

namespace SupplyDropViewFactory {

Disposable Create(const ReadOnlyReactiveProperty<Ptr<SupplyDrop>>& supplyDrop,
                  const ReadOnlyWorldProperty& world, const Ptr<SceneNodePool>& pool,
                  TemplateDictionary& templates);

}  // namespace SupplyDropViewFactory

namespace SupplyStarViewFactory {

Disposable Create(const ReadOnlyReactiveProperty<Ptr<SupplyStar>>& supplyStar,
                  const Ptr<SceneNodePool>& pool);

}  // namespace SupplyStarViewFactory

class SupplyDropViewController final : public WithCompositeDisposable {
public:
    /// `templates` are those that are loaded already.
    SupplyDropViewController(const ReadOnlyWorldProperty& world, const Ptr<SceneNodePool>& pool,
                             TemplateDictionary templates);

private:
    TemplateDictionary templates_;
};

class SupplyStarsViewController final : public WithCompositeDisposable {
public:
    SupplyStarsViewController(const ReadOnlyWorldProperty& world, const Ptr<SceneNodePool>& pool);
};

}  // namespace Tav::Kel
