// The fixture of tests that show view models: a real canvas, a binder with the game's English strings, and
// nodes found by name. A binding that fails is logged, and so fails the test unless `TakeErrors` takes it.
#pragma once

#include "binding/binder/typed_binder.h"
#include "support/engine/engine_test.h"

namespace Tav {
class IControllableLocalization;
}

namespace Tav::Testing {

/// Register the view models and widgets that a test needs; the binding layer's own types are registered here.
/// For screenshots set `options.display` in the constructor.
class ViewTest : public EngineTest {
protected:
    void SetUp() override;
    void TearDown() override;

    /// Shows the view model in its own template, or in the one named, and runs a frame. It stays bound until
    /// `Unbind` or the end of the test.
    SceneNode& Show(const Ptr<Object>& viewModel, const std::string& templateName = {});
    /// The same, in a template of this content with a `ReflectiveView`.
    SceneNode& ShowXml(const Ptr<Object>& viewModel, const std::string& content);
    /// Disposes all that was shown, and runs a frame.
    void Unbind();

    // A path is names joined by "/", each at any depth below the one before; "Offers/#2" is the third active
    // child of Offers. A node that is active in the hierarchy is preferred.
    SceneNode* TryFind(std::string_view path) const;
    /// Throws if there is none.
    SceneNode& Find(std::string_view path) const;
    template <class T>
    T& Get(std::string_view path) const {
        return Require(Find(path).GetComponent<T>());
    }
    /// Whether the node exists and is active in the hierarchy.
    bool IsShown(std::string_view path) const;
    /// Of the first label on or below the node.
    std::string TextOf(std::string_view path) const;
    /// Of all active labels on and below the node, in drawing order; by default of the whole canvas.
    std::vector<std::string> TextsOf(std::string_view path = {}) const;

    /// In screen pixels.
    Vector2 CenterOf(std::string_view path) const;
    /// A real click on the node's centre. Throws if the node is hidden, or if something else would take the
    /// click.
    void ClickOn(std::string_view path);
    void SaveScreenshot(const std::filesystem::path& file) { TakeScreenshot().SavePng(file); }

    /// Replaces the string table by these ids and texts.
    void SetStrings(const std::vector<std::pair<LocalizedStringId, std::string>>& strings);
    /// What was played since the last call: "id" or "stop id" for a sound, "music id" or "stop music".
    std::vector<std::string> TakeSounds() { return std::exchange(*sounds_, {}); }

    Ptr<TypedBinder> binder;
    Ptr<IControllableLocalization> localization;
    Handle<SceneNode> canvas;
    Handle<SceneNode> screenLayer;  ///< The parent of what is shown, below the binder's two layers.

private:
    Ptr<std::vector<std::string>> sounds_ = Make<std::vector<std::string>>();
    Disposable errorSubscription_;
    CompositeDisposable views_;
    int templateCount_ = 0;
};

}  // namespace Tav::Testing
