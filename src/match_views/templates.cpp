/*
 * Loads a scene node asset by its path, and throws an ArgumentException naming the path if there
 * is none.
 */
#include "match_views/templates.h"

#include "services/resources/resource_manager.h"

namespace Tav::Kel {

SceneNode& RequireTemplate(const std::string& path) {
    if (SceneNode* found = ResourceManager::LoadAsset<SceneNode>(path)) return *found;
    throw ArgumentException("Couldn't find template '" + path + "'");
}

}  // namespace Tav::Kel
