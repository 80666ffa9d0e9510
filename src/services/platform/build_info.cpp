/*
 * Reads the build tag from a text asset and the identifier and version from the application; both
 * version functions return the same string.
 */
#include "services/platform/build_info.h"

#include "engine/resources/resources.h"
#include "engine/system/application.h"
#include "runtime/base/text.h"

namespace Tav::BuildInfo {

std::string buildTag() {
    const Ptr<TextAsset> tag = Resources::Load<TextAsset>("build_tag");
    // A blank asset gives an empty tag, not "NOT_TAGGED".
    return std::string(tag ? Trim(tag->text) : "NOT_TAGGED");
}

std::string bundleId() {
    return Application::identifier();
}

std::string bundleVersion() {
    return Application::version();
}

std::string bundleShortVersionString() {
    return Application::version();
}

}  // namespace Tav::BuildInfo
