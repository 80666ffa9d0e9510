/*
 * Draws with small shaders written in place and reads pixels back, to pin down how variants,
 * uniforms, passes and render targets behave. Shade is the short way: it runs a material over a
 * tiny target and returns the middle pixel. Global keywords and uniforms live outside the
 * materials, so setting one changes what later Shade calls in the same test return.
 */
#include "engine/resources/resources.h"
#include "graphics_fixture.h"

namespace Tav::Testing {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

class ShaderTest : public GraphicsTest {
protected:
    static Color Shade(const Ptr<Material>& material, int pass = -1) {
        // A new target for each call keeps earlier results out of a blended one. With pass -1 the
        // passes run one after another.
        const auto target = Make<RenderTexture>(4, 4);
        Graphics::Blit(nullptr, target, material, pass);
        return PixelAt(target);
    }
};

TEST_F(ShaderTest, EveryShaderOfTheProjectCompiles) {
    const std::vector<Ptr<Shader>> shaders = Shader::All();
    // An empty list would otherwise pass, as the loop would check nothing.
    ASSERT_FALSE(shaders.empty());
    for (const Ptr<Shader>& shader : shaders) EXPECT_NO_THROW(shader->Validate());
}

TEST_F(ShaderTest, KeywordsOfTheMaterialAndGlobalOnesChooseTheVariant) {
    const auto material = Make<Material>(NewShader(R"(
        @keywords RED GREEN
        void main() {
            fragColor = vec4(0, 0, 0, 1);
        #ifdef RED
            fragColor.r = 1.0;
        #endif
        #ifdef GREEN
            fragColor.g = 1.0;
        #endif
        })"));
    EXPECT_THAT(Shade(material), IsColor(Color::black));
    material->EnableKeyword("RED");
    EXPECT_THAT(Shade(material), IsColor(Color::red));
    // Global keywords join the material's own: red from one and green from the other give yellow.
    Shader::globals().EnableKeyword("GREEN");
    EXPECT_THAT(Shade(material), IsColor(Color::yellow));
    material->DisableKeyword("RED");
    EXPECT_THAT(Shade(material), IsColor(Color::green));
}

TEST_F(ShaderTest, AUniformIsTheMaterialsElseGlobalElseDefault) {
    const auto material = Make<Material>(
        NewShader("@property _Paint red\nuniform vec4 _Paint; void main() { fragColor = _Paint; }"));
    // Cloned before the material gets its own colour, so at the end it still falls back to the
    // global one.
    const Ptr<Material> untouched = material->Clone();
    EXPECT_THAT(Shade(material), IsColor(Color::red));
    Shader::globals().SetColor("_Paint", Color::green);
    EXPECT_THAT(Shade(material), IsColor(Color::green));
    material->SetColor("_Paint", Color::blue);
    EXPECT_THAT(Shade(material), IsColor(Color::blue));
    EXPECT_THAT(Shade(untouched), IsColor(Color::green));
}

TEST_F(ShaderTest, PassesHaveTheirOwnCodeAndState) {
    const auto material = Make<Material>(NewShader(R"(
        @pass
        @fragment
        void main() { fragColor = vec4(0.5, 0, 0, 1); }
        @pass
        @blend One One
        @colormask RG
        @fragment
        void main() { fragColor = vec4(0.25); })"));
    // Pass 1 alone adds 0.25 to red and green of an empty target, and its colour mask leaves blue
    // and alpha at 0. After pass 0 the same addition gives 0.5 + 0.25 = 0.75 red.
    EXPECT_THAT(Shade(material, 1), IsColor(Color(0.25f, 0.25f, 0, 0)));
    EXPECT_THAT(Shade(material), IsColor(Color(0.75f, 0.25f, 0)));
    EXPECT_THROW(material->SetPass(2), ArgumentOutOfRangeException);
}

TEST_F(ShaderTest, ReadsFloatTexturesInTheVertexStageAsTheyChange) {
    const auto material = Make<Material>(ParseShader("Test", "test.shader", R"(@shader Test
        @cull Off
        varying vec4 vColor;
        @vertex
        uniform sampler2D _Table;
        uniform vec4 _Table_TexelSize;
        void main() {
            vColor = texture(_Table, _Table_TexelSize.xy * 1.5) / 1000.0;
            gl_Position = uModelViewProjection * vec4(aPosition, 1);
        }
        @fragment
        void main() { fragColor = vColor; })"));
    // On a 4 x 2 table, 1.5 texels are 0.375 and 0.75, the centre of texel (1, 1), so filtering
    // mixes in no neighbour. Values up to 1000 need the float format.
    const auto table = Make<Texture2D>(4, 2, TextureFormat::RGBA32F);
    material->SetTexture("_Table", table);
    // The second colour is written after the table has been drawn with, so the change must reach
    // the device again.
    for (const Color color : {Color::cyan, Color::gray}) {
        table->SetPixel(1, 1, color * 1000);
        EXPECT_THAT(Shade(material), IsColor(color));
    }
}

TEST_F(ShaderTest, ImmediateDrawingKeepsToViewportAndScissorAndMayReadItsOwnTarget) {
    const auto target = NewTarget();
    Graphics::SetRenderTarget(target);
    Graphics::Clear(true, true, Color::blue);
    Graphics::SetViewport({0, 0, Size / 2, Size});
    Graphics::Clear(false, true, Color::red);
    Graphics::SetScissor(RectInt{0, Size / 2, Size, Size / 2});
    Graphics::LoadOrtho();
    Material::Default("Kel/Particle")->SetPass(0);
    Graphics::DrawQuad();
    // By now the left half is white above and red below, and the right half is blue: the second
    // clear kept to the viewport, the quad to viewport and scissor. Reading at 1.0 - vUv turns the
    // picture half round, so white lands at the lower right. The blit itself covers the whole
    // target.
    Graphics::Blit(target, target,
                   Make<Material>(NewShader("uniform sampler2D _MainTex;"
                                            "void main() { fragColor = texture(_MainTex, 1.0 - vUv); }")));
    EXPECT_THAT(PixelAt(target, 0.5f, -0.5f), IsColor(Color::white));
    EXPECT_THAT(PixelAt(target, 0.5f, 0.5f), IsColor(Color::red));
    EXPECT_THAT(PixelAt(target, -0.5f, -0.5f), IsColor(Color::blue));

    Mesh broken({.vertices = {{}, {}, {}}, .triangles = {0, 1, 3}});
    EXPECT_THROW(Graphics::DrawMeshNow(broken), InvalidOperationException);
}

TEST_F(ShaderTest, MistakesNameTheirPlace) {
    const std::pair<const char*, const char*> cases[] = {{"@blend Sideways", "'Sideways' is none of"},
                                                         {"@colour red", "no directive @colour"},
                                                         {"#include \"../secret.glsl\"", "there is no"},
                                                         {"@queue Geometry+x", "is not a queue"}};
    for (const auto& [line, message] : cases) {
        EXPECT_THAT([&] { ParseShader("A", "a.shader", std::string("@shader A\n") + line); },
                    ThrowsMessage<AssetException>(AllOf(HasSubstr("a.shader:2"), HasSubstr(message))));
    }
    const auto broken = Make<Material>(NewShader("\nvoid main() { fragColor = missing; }"));
    EXPECT_THAT(Shade(broken), IsColor(Color::clear));
    // Drawn a second time to show that the error is reported once, not for each draw.
    Shade(broken);
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(HasSubstr("test.shader:8: ")));
}

TEST_F(ShaderTest, MaterialsLoadFromXmlAndRenderersCopyThemOnDemand) {
    AddAssets(R"(
        <Texture name="Half" size="8 8" filter="Point"><rect width="4" height="8" fill="white"/></Texture>
        <Material name="Beam" shader="Kel/Particle" _Color="yellow" _MainTex="Half" _MainTex_ST="0 1 0.25 0"
                  queue="Transparent+5"/>
        <Material name="Typo" use="Beam" _Colour="red"/>)");
    const Ptr<Material> shared = Resources::Load<Material>("Beam");
    EXPECT_EQ(shared->renderQueue(), 3005);
    EXPECT_THAT([] { Resources::Load<Material>("Typo"); },
                ThrowsMessage<AssetException>(HasSubstr("_Colour")));

    auto& renderer = *SpawnXml(R"(<MeshRenderer mesh="Quad" material="Beam"/>)").GetComponent<Renderer>();
    const Ptr<Material> own = renderer.material();
    EXPECT_EQ(renderer.material(), own);
    // A horizontal scale of 0 makes every pixel read one column: 0.25 is the middle of the white
    // half, 0.75 of the empty one. Only the renderer's copy moves, so the shared material stays
    // yellow.
    own->SetTextureOffset("_MainTex", {0.75f, 0});
    EXPECT_THAT(Shade(shared), IsColor(Color::yellow));
    EXPECT_THAT(Shade(own), IsColor(Color::clear));
}

TEST_F(ShaderTest, RenderTexturesAreCountedCanBeRefusedAndMayOutliveTheEngine) {
    // Refuses the 24 bit depth that NewTarget asks for, so Create returns false until the
    // descriptor asks for 16.
    Graphics::capabilities().allowRenderTexture = [](const auto& wanted) { return wanted.depthBits <= 16; };
    const auto texture = NewTarget();
    EXPECT_FALSE(texture->Create());
    EXPECT_FALSE(RenderTexture(0, 4).Create());
    texture->SetDescriptor({Size, Size, TextureFormat::R8, 16});
    EXPECT_TRUE(texture->Create());
    EXPECT_EQ(Graphics::statistics().renderTextures, 1);
    texture->Release();
    EXPECT_EQ(Graphics::statistics().renderTextures, 0);

    const Ptr<Material> material = Material::Create("Kel/Particle");
    // Each Start drops what the texture had on the device, but the object stays usable and the
    // next blit can fill it again. The second blit runs with no display.
    for (const DisplayMode next : {DisplayMode::None, DisplayMode::Offscreen}) {
        Graphics::Blit(nullptr, texture, material);
        Start(next);
        EXPECT_FALSE(texture->IsCreated());
    }
    Graphics::Blit(nullptr, texture, material);
    // The format keeps red alone, so the white that is drawn reads back as red.
    EXPECT_THAT(PixelAt(texture), IsColor(Color::red));
}

}  // namespace
}  // namespace Tav::Testing
