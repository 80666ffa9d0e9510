/*
 * Builds dialogs from named templates, ties their buttons to actions and counts how many are
 * enabled. Open copies the template, keeps the copy across scene changes and puts this component
 * on it; the caller then fills texts and buttons through Part. Close switches the node off before
 * destroying it, and the enable and disable hooks keep the count that IsAnyOpen reads.
 */
#include "sdk/local/local_dialog.h"

#include "engine/canvas/widgets/selectable.h"
#include "engine/canvas/widgets/text.h"
#include "engine/engine.h"
#include "engine/resources/resources.h"
#include "engine/system/application.h"
#include "engine/system/time.h"
#include "runtime/base/format.h"

namespace Tav {
namespace {

struct OpenDialogs : EngineModule {
    int count = 0;
};

}  // namespace

LocalDialog& LocalDialog::Open(std::string_view name) {
    const std::string path = Format("Sdk/{0}", name);
    const SceneNode* source = Resources::LoadTemplate(path);
    if (!source) throw AssetException(Format("There is no template '{0}'", path));
    SceneNode& node = Instantiate(*source);
    KeepAcrossScenes(node);
    return node.AddComponent<LocalDialog>();
}

bool LocalDialog::IsAnyOpen() {
    return GetModule<OpenDialogs>().count > 0;
}

SceneNode& LocalDialog::Part(std::string_view name) const {
    SceneNode* part = sceneNode().FindDescendant(name);
    if (!part) throw AssetException(Format("The dialog '{0}' has no node '{1}'", this->name(), name));
    return *part;
}

void LocalDialog::SetText(std::string_view partName, std::string text) const {
    Require(Part(partName).GetComponent<Text>()).SetText(std::move(text));
}

void LocalDialog::CloseWith(std::string_view buttonName, std::function<void()> action) {
    Button& button = Require(Part(buttonName).GetComponentInChildren<Button>());
    button.onClick.AddListener([this, action = std::move(action)] {
        // A press that comes after the dialog was closed, by this button or another, finds it
        // inactive and does nothing, so at most one of the actions runs.
        if (!isActiveAndEnabled()) return;
        Close();
        action();
    });
}

void LocalDialog::Close() {
    sceneNode().SetActive(false);
    Destroy(&sceneNode());
}

void LocalDialog::OnEnable() {
    ++GetModule<OpenDialogs>().count;
}

void LocalDialog::OnDisable() {
    --GetModule<OpenDialogs>().count;
}

void LocalDialog::OnUpdate() {
    // While the application is paused the seconds stand still, though onFrame is still called with
    // the old total.
    if (!Application::isPaused()) secondsShown_ += Time::unscaledDeltaTime();
    if (onFrame) onFrame(secondsShown_);
}

}  // namespace Tav
