/*
 * Lends out scene nodes and takes them back, keeping one stack of idle nodes per template.
 * `instanceToTemplate_` remembers where each node came from, so that `Return` finds the right
 * stack. `Drain` moves the nodes still in use to `drainedInstances_`, which marks them for
 * destruction on return. The free functions at the end cache loaded templates by path.
 */
#include "match/runtime/scene_node_pool.h"

#include <ranges>

#include "engine/resources/resources.h"
#include "runtime/base/exceptions.h"

namespace Tav::Kel {

void SceneNodePool::Prefetch(SceneNode* prototype, int count) {
    // Called for its null check, which must come before the prototype is touched and applies even
    // when `count` is 0.
    StackOf(prototype);
    for (int i = 0; i < count; ++i) {
        // A copy takes over the active flag, so it is born inactive and its callbacks wait until
        // `Get` activates it.
        prototype->SetActive(false);
        SceneNode& instance = Instantiate(*prototype);
        prototype->SetActive(true);
        StackOf(prototype).emplace_back(&Adopt(instance, *prototype));
    }
}

SceneNode& SceneNodePool::Get(SceneNode* prototype) {
    Stack& idle = StackOf(prototype);
    SceneNode* instance = nullptr;
    while (!instance && !idle.empty()) {
        instance = idle.back();  // Null if it died with a parent meanwhile.
        idle.pop_back();
    }
    if (!instance) {
        instance = &Adopt(Instantiate(*prototype), *prototype);
    }
    instance->SetActive(true);
    return *instance;
}

void SceneNodePool::Return(SceneNode* instance) {
    if (!instance || instance->isDestroyed()) {
        return;
    }
    // Must come before the origin lookup: `Drain` has emptied that map, so a drained node would be
    // taken for a foreign one and throw.
    if (isDead_ || drainedInstances_.erase(instance) > 0) {
        Destroy(instance);
        return;
    }
    const auto origin = instanceToTemplate_.find(instance);
    if (origin == instanceToTemplate_.end()) {
        throw InvalidOperationException("Cannot return instance that was not instantiated by this pool");
    }
    templateToPool_[origin->second].emplace_back(instance);
    instance->SetActive(false);
}

void SceneNodePool::Drain() {
    for (const auto& [prototype, idle] : templateToPool_) {
        for (const Handle<SceneNode>& instance : std::views::reverse(idle)) {
            Destroy(instance);
            instanceToTemplate_.erase(instance);
        }
    }
    // Only nodes in use are left in the map by now. With five made and three idle, three are
    // destroyed above and two are marked here.
    for (const auto& [instance, prototype] : instanceToTemplate_) {
        drainedInstances_.insert(instance);
    }
    // Drops the handles of nodes that were destroyed elsewhere and will not be returned.
    std::erase_if(drainedInstances_, [](const Handle<SceneNode>& instance) { return !instance; });
    instanceToTemplate_.clear();
    templateToPool_.clear();
}

void SceneNodePool::Dispose() {
    Drain();
    isDead_ = true;
}

SceneNodePool::Stack& SceneNodePool::StackOf(SceneNode* prototype) {
    if (!prototype) {
        throw ArgumentNullException("template");
    }
    // Creates an empty stack the first time a template is seen.
    return templateToPool_[prototype];
}

SceneNode& SceneNodePool::Adopt(SceneNode& instance, SceneNode& prototype) {
    KeepAcrossScenes(instance);
    instanceToTemplate_.emplace(&instance, &prototype);
    return instance;
}

void PrefetchTemplates(TemplateDictionary& pool, const std::vector<std::string>& resourcePaths) {
    for (const std::string& path : resourcePaths) {
        GetOrLoadTemplate(pool, path);
    }
}

SceneNode* GetOrLoadTemplate(TemplateDictionary& pool, const std::string& templatePath) {
    if (const auto known = pool.find(templatePath); known != pool.end()) {
        return known->second;
    }
    SceneNode* loaded = Resources::LoadTemplate(templatePath);
    // A failed load is not remembered, so the next call for that path tries again.
    if (loaded) {
        pool.emplace(templatePath, loaded);
    }
    return loaded;
}

}  // namespace Tav::Kel
