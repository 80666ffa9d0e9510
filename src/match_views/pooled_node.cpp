/*
 * Takes scene nodes on loan from a pool and gives them back, by an explicit Return or through a
 * disposable.
 */
#include "match_views/pooled_node.h"

#include "match/runtime/scene_node_pool.h"

namespace Tav::Kel {

SceneNode& PooledNode::Take(Ptr<SceneNodePool> pool, SceneNode* prototype) {
    node_ = &pool->Get(prototype);
    pool_ = std::move(pool);
    return *node_;
}

void PooledNode::Return() {
    // Both fields are cleared before the pool is called, so a second Return finds no pool and
    // stops.
    if (const auto pool = std::exchange(pool_, nullptr)) pool->Return(std::exchange(node_, nullptr));
}

Disposable ReturnerOf(Ptr<SceneNodePool> pool, SceneNode& instance) {
    return MakeDisposable([pool = std::move(pool), node = Handle(&instance)] { pool->Return(node); });
}

}  // namespace Tav::Kel
