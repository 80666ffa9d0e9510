// An engine with a real, hidden graphics context, and the few things that pixel tests keep needing.
#pragma once

#include "engine/graphics/camera.h"
#include "engine/graphics/graphics.h"
#include "engine/graphics/renderer.h"
#include "engine/graphics/shaders/shader_definition.h"
#include "engine/scene/transform.h"
#include "support/engine/engine_test.h"

namespace Tav::Testing {

MATCHER_P(IsColor, expected, "is about #" + ToHtmlStringRGBA(expected)) {
    *result_listener << "#" << ToHtmlStringRGBA(arg);
    return (Color(arg) - expected).ToVector().magnitude() < 0.03f;
}

class GraphicsTest : public EngineTest {
protected:
    static constexpr int Size = 32;

    GraphicsTest() { options.display = DisplayMode::Offscreen; }

    void TearDown() override {
        EXPECT_EQ(Graphics::TakeErrors(), "");
        EngineTest::TearDown();
    }

    static Ptr<RenderTexture> NewTarget() { return Make<RenderTexture>(Size, Size, 24); }

    /// Disabled, at the origin, seeing -1..1 on x and y and 1..11 on z, over black.
    static Camera& NewCamera(RenderTarget target) {
        auto& camera = SceneNode::Create("Camera").AddComponent<Camera>();
        camera.SetEnabled(false);
        camera.orthographic = true;
        camera.orthographicSize = 1;
        camera.nearClipPlane = 1;
        camera.farClipPlane = 11;
        camera.target = std::move(target);
        return camera;
    }

    /// A unit square that faces such a camera.
    static MeshRenderer& NewSquare(Vector3 position, Color color, std::string_view shader = "Kel/Unlit") {
        auto& square = SceneNode::Create("Square").AddComponent<MeshRenderer>();
        square.transform().SetPosition(position);
        square.sharedMesh = Mesh::quad();
        square.SetSharedMaterial(Material::Create(shader));
        square.sharedMaterial()->SetMainColor(color);
        return square;
    }

    /// `text` follows a vertex stage that passes `vUv` on.
    static Ptr<Shader> NewShader(const std::string& text) {
        return ParseShader(
            "Test", "test.shader",
            "@shader Test\n@cull Off\nvarying vec2 vUv;\n@vertex\n"
            "void main() { vUv = aUv0.xy; gl_Position = uModelViewProjection * vec4(aPosition, 1); }\n"
            "@fragment\n" +
                text);
    }

    /// At a point of -1..1.
    static Color PixelAt(const Ptr<RenderTexture>& target, float x = 0, float y = 0) {
        return target->ReadPixels()->GetPixel(
            Mathf::FloorToInt((x + 1) / 2 * static_cast<float>(target->width())),
            Mathf::FloorToInt((y + 1) / 2 * static_cast<float>(target->height())));
    }
};

}  // namespace Tav::Testing
