// Reuses instances of templates, so that nothing is instantiated or destroyed in mid-match. Instances survive
// scene loads. An idle one is inactive; it keeps the parent, pose and state that its last user left.
#pragma once

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/scene/scene_node.h"
#include "runtime/base/disposable.h"
#include "runtime/base/ordered_map.h"

namespace Tav::Kel {

/// Whoever returns an instance late, from a timer, shares ownership of the pool.
class SceneNodePool final : public IDisposable {
public:
    /// Makes idle instances ahead of use. None of their callbacks runs before they are taken.
    void Prefetch(SceneNode* prototype, int count);
    /// An active instance: the one returned last, or else a new one. A null template is an error.
    SceneNode& Get(SceneNode* prototype);
    /// At most once for each `Get`. Ignores null and destroyed nodes, and throws for one of another origin.
    void Return(SceneNode* instance);

    /// Destroys the idle instances. Those still in use are destroyed when they come back.
    void Drain();
    /// Drains, and from now on destroys whatever is returned.
    void Dispose() override;

private:
    using Stack = std::vector<Handle<SceneNode>>;

    Stack& StackOf(SceneNode* prototype);
    SceneNode& Adopt(SceneNode& instance, SceneNode& prototype);

    OrderedMap<Handle<SceneNode>, Stack> templateToPool_;
    std::unordered_map<Handle<SceneNode>, Handle<SceneNode>> instanceToTemplate_;
    std::unordered_set<Handle<SceneNode>> drainedInstances_;
    bool isDead_ = false;
};

/// Templates by resource path. They live as long as the engine.
using TemplateDictionary = OrderedMap<std::string, SceneNode*>;

/// Loads those that the dictionary lacks. A path that does not load is left out.
void PrefetchTemplates(TemplateDictionary& pool, const std::vector<std::string>& resourcePaths);
/// Null, storing nothing, when the path does not load.
SceneNode* GetOrLoadTemplate(TemplateDictionary& pool, const std::string& templatePath);

}  // namespace Tav::Kel
