// One instance on loan from a pool. Returning forgets it, so that it can never be returned twice.
#pragma once

#include "engine/scene/scene_node.h"
#include "runtime/base/disposable.h"

namespace Tav::Kel {

class SceneNodePool;

class PooledNode {
public:
    SceneNode& Take(Ptr<SceneNodePool> pool, SceneNode* prototype);
    /// Does nothing while it holds none.
    void Return();

    /// Null while it holds none, and once the instance has been destroyed with a parent.
    SceneNode* get() const { return node_; }

private:
    Ptr<SceneNodePool> pool_;
    Handle<SceneNode> node_;
};

/// Gives an instance back to its pool when disposed.
[[nodiscard]] Disposable ReturnerOf(Ptr<SceneNodePool> pool, SceneNode& instance);

}  // namespace Tav::Kel
