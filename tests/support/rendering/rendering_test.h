// An engine with a hidden graphics context and the rendering components, and ways to look at its picture.
#pragma once

#include "engine/graphics/graphics.h"
#include "engine/graphics/renderer.h"
#include "engine/scene/transform.h"
#include "rendering/post_processing/post_process_manager.h"
#include "support/engine/engine_test.h"

namespace Tav::Testing {

MATCHER_P(LooksLike, expected, "is about #" + ToHtmlStringRGB(expected)) {
    *result_listener << "#" << ToHtmlStringRGB(arg);
    return (Color(arg) - Color(expected)).ToVector().xyz().magnitude() < 0.04f;
}

MATCHER_P(IsAbout, expected, "") {
    for (int i = 0; i < 4; ++i) *result_listener << arg[i] << ' ';
    return (arg - expected).magnitude() < 1e-4f;
}

class RenderingTest : public EngineTest {
protected:
    RenderingTest();
    void TearDown() override;

    /// Becomes `scene`. The content's main camera becomes `camera`.
    void Build(const std::string& content);
    /// An orthographic camera that looks along +z from z = -10, with 20 pixels to a unit, a post-process
    /// manager with these settings, and the content.
    void BuildProcessed(const std::string& settings, const std::string& content,
                        const std::string& managerFields = "");

    SceneNode& NodeNamed(std::string_view name) const { return Require(scene->FindDescendant(name)); }
    template <class T>
    T& Find() const {
        return Require(scene->GetComponentInChildren<T>(/*includeInactive=*/true));
    }

    /// Runs a frame and keeps its picture. It is also saved if KEL_PICTURES names a folder.
    void Look();
    /// In the last picture, where the camera shows that point.
    Color At(Vector3 world) const;
    float BrightnessAt(Vector3 world) const { return At(world).grayscale(); }
    /// How many pixels differ visibly between the last picture and another.
    int DifferencesFrom(const Screenshot& other) const;

    static Vector4 Global(PropertyId id) { return Require(Shader::globals().FindVector(id)); }
    static bool IsOn(PropertyId keyword) { return Shader::globals().IsKeywordEnabled(keyword); }
    static int TextureCount() { return Graphics::statistics().renderTextures; }

    Handle<SceneNode> scene;
    Handle<Camera> camera;
    Screenshot picture;

private:
    int pictureCount_ = 0;
};

/// An unlit square that faces the camera of `BuildProcessed`.
std::string Square(std::string_view name, std::string_view position, std::string_view scale,
                   std::string_view color, std::string_view children = "");

}  // namespace Tav::Testing
