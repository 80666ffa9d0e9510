/*
 * Renders small scenes into textures or the window and compares single pixels with colours worked
 * out by hand. Most scenes are unit squares in front of a camera that looks along +z, with pixels
 * addressed by the world x and y they show, from -1 to 1. Cameras render when told to; once
 * enabled, they draw to the screen with each frame.
 */
#include "engine/graphics/line_renderer.h"
#include "engine/scene/scene.h"
#include "engine/system/screen.h"
#include "graphics_fixture.h"

namespace Tav::Testing {
namespace {

using CameraTest = GraphicsTest;

class Listener : public Component, public IWillRenderListener, public IPostRenderListener {
public:
    // The callbacks start out as empty lambdas because calling an unset std::function throws, and
    // a test usually needs just one of them.
    std::function<void(Camera&)> willRender = [](Camera&) {};
    std::function<void(Camera&)> postRender = [](Camera&) {};

    void OnWillRenderObject(Camera& camera) override { willRender(camera); }
    void OnPostRender(Camera& camera) override { postRender(camera); }
};

TEST_F(CameraTest, DrawsFrontFacesOfItsLayersInView) {
    const auto target = NewTarget();
    Camera& camera = NewCamera(target);
    camera.cullingMask = LayerMask::Of(0);
    NewSquare({-0.5f, 0.5f, 5}, Color::red);
    NewSquare({0.5f, 0.5f, 5}, Color::green).transform().SetLocalScale({-1, 1, 1});
    NewSquare({-0.5f, -0.5f, 5}, Color::blue).transform().SetEulerAngles({0, 180, 0});
    NewSquare({0.5f, -0.5f, 5}, Color::white).sceneNode().SetLayer(3);
    NewSquare({9, 0, 5}, Color::white);
    camera.Render();

    EXPECT_THAT(PixelAt(target, -0.5f, 0.5f), IsColor(Color::red));
    EXPECT_THAT(PixelAt(target, 0.5f, 0.5f), IsColor(Color::green)) << "a mirrored node keeps its front";
    EXPECT_THAT(PixelAt(target, -0.5f, -0.5f), IsColor(Color::black));
    EXPECT_THAT(PixelAt(target, 0.5f, -0.5f), IsColor(Color::black));
    // The red, green and blue squares are submitted. The blue one is turned away, so it costs a
    // draw call but leaves no pixels, while the squares on layer 3 and out of view are skipped
    // before that.
    EXPECT_EQ(Graphics::statistics().drawCalls, 3);
}

TEST_F(CameraTest, BlendsFromBackToFrontUnlessTheSortingOrderSaysOtherwise) {
    const auto target = NewTarget();
    Camera& camera = NewCamera(target);
    NewSquare({0, 0, 3}, Color::red.WithAlpha(0.5f), "Kel/Unlit Transparent");
    MeshRenderer& behind = NewSquare({0, 0, 5}, Color::green.WithAlpha(0.5f), "Kel/Unlit Transparent");
    NewSquare({0, 0, 7}, Color::blue);
    camera.Render();
    // Green over blue gives (0, 0.5, 0.5), and red over that (0.5, 0.25, 0.25). With the higher
    // sorting order green is blended last, although it is further away: red over blue is (0.5, 0,
    // 0.5), then (0.25, 0.5, 0.25).
    EXPECT_THAT(PixelAt(target), IsColor(Color(0.5f, 0.25f, 0.25f)));

    behind.sortingOrder = 1;
    camera.Render();
    EXPECT_THAT(PixelAt(target), IsColor(Color(0.25f, 0.5f, 0.25f)));
}

TEST_F(CameraTest, RendersAnotherCameraFromItsCallbacksAndCarriesOn) {
    const auto target = NewTarget();
    const auto mirror = Make<RenderTexture>(8, 8, 16);
    Camera& outer = NewCamera(target);
    Camera& inner = NewCamera(mirror);
    // The second camera stands 50 units aside, so the two views share no objects and the pane
    // never appears in the texture it shows.
    inner.transform().SetPosition({50, 0, 0});
    NewSquare({50, 0.5f, 5}, Color::green).transform().SetLocalScale({2, 1, 1});

    MeshRenderer& pane = NewSquare({0, 0, 5}, Color::white, "Kel/Particle");
    // The texture is rendered while the outer camera is about to draw the pane, and has to be
    // complete by the time the pane is drawn. Green fills its upper half, so the pixels at 0.3 and
    // -0.3 also show that it isn't upside down.
    pane.sceneNode().AddComponent<Listener>().willRender = [&](Camera&) {
        inner.Render();
        pane.material()->SetMainTexture(mirror);
    };
    outer.sceneNode().AddComponent<Listener>().postRender = [&](Camera&) {
        inner.Render();
        EXPECT_EQ(Camera::current(), &outer);
        // A camera can't be rendered again while it is still rendering. The refused call must
        // leave the outer target and its matrices in place, because the mesh drawn next relies on
        // them to appear in the lower right corner.
        EXPECT_THROW(outer.Render(), InvalidOperationException);
        Material::Default("Kel/Unlit")->SetPass(0);
        Graphics::DrawMeshNow(*Mesh::quad(), Matrix4x4::Translate({1, -1, 5}));
    };
    outer.Render();

    EXPECT_THAT(PixelAt(target, 0, 0.3f), IsColor(Color::green));
    EXPECT_THAT(PixelAt(target, 0, -0.3f), IsColor(Color::black));
    EXPECT_THAT(PixelAt(target, 0.8f, -0.8f), IsColor(Color::white));
    EXPECT_EQ(Camera::current(), nullptr);
    EXPECT_EQ(Graphics::activeTarget(), RenderTarget());
}

TEST_F(CameraTest, SurvivesListenersThatThrowOrDestroy) {
    const auto target = NewTarget();
    Camera& camera = NewCamera(target);
    MeshRenderer& first = NewSquare({0, 0, 5}, Color::green);
    MeshRenderer& doomed = NewSquare({0, 0, 3}, Color::red);
    // The destroyed square is nearer and would cover the green one, so a green pixel shows two
    // things: the renderer destroyed in mid-render was dropped, and the one whose listener threw
    // was still drawn.
    first.sceneNode().AddComponent<Listener>().willRender = [&](Camera&) {
        DestroyImmediate(&doomed.sceneNode());
        throw Exception("broken listener");
    };
    camera.Render();
    EXPECT_THAT(PixelAt(target), IsColor(Color::green));
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("broken listener")));
}

TEST_F(CameraTest, ReplacesShadersByTagAndKeepsTheMaterialsValues) {
    // The subshader is picked by the material's RenderType. The opaque one reorders the material's
    // own colour, which turns red (1, 0, 0) into blue (0, 0, 1). The transparent square finds no
    // match in the first render and is left out.
    const Ptr<Shader> replacement = NewShader(R"(
        uniform vec4 _Color;
        @subshader RenderType=Foliage
        @fragment
        void main() { fragColor = vec4(1); }
        @subshader RenderType=Opaque
        @fragment
        void main() { fragColor = _Color.gbra; })");
    const auto target = NewTarget();
    Camera& camera = NewCamera(target);
    NewSquare({-0.5f, 0, 5}, Color::red);
    NewSquare({0.5f, 0, 5}, Color::green, "Kel/Unlit Transparent");

    camera.RenderWithShader(replacement, "RenderType");
    EXPECT_THAT(PixelAt(target, -0.5f), IsColor(Color::blue));
    EXPECT_THAT(PixelAt(target, 0.5f), IsColor(Color::black));
    // The replacement given to RenderWithShader held for that call alone. The one set below stays
    // with the camera and applies to an ordinary Render.
    camera.Render();
    EXPECT_THAT(PixelAt(target, -0.5f), IsColor(Color::red));
    camera.SetReplacementShader(replacement, "");
    camera.Render();
    EXPECT_THAT(PixelAt(target, 0.5f), IsColor(Color::white));
}

TEST_F(CameraTest, SharesAColourAndDepthPairAndSamplesTheDepthItTestsAgainst) {
    const auto showDepth = Make<Material>(NewShader(R"(
        uniform sampler2D _Depth;
        void main() { fragColor = vec4(texture(_Depth, gl_FragCoord.xy * uTargetSize.zw).rrr, 1); })"));
    NewSquare({-0.5f, 0, 3.5f}, Color::red);
    MeshRenderer& wall = NewSquare({0, 0, 6}, Color::white);
    wall.transform().SetLocalScale({2, 2, 1});
    wall.sceneNode().SetLayer(3);
    wall.SetSharedMaterial(showDepth);
    NewSquare({0.5f, 0, 8.5f}, Color::blue);

    for (const int samples : {0, 4}) {
        const auto color =
            Make<RenderTexture>(RenderTextureDescriptor{Size, Size, TextureFormat::RGBA8, 0, samples});
        const auto depth =
            Make<RenderTexture>(RenderTextureDescriptor{Size, Size, TextureFormat::Depth, 24, samples});
        showDepth->SetTexture("_Depth", depth);
        Camera& scene = NewCamera({color, depth});
        scene.cullingMask = LayerMask::Of(0);
        scene.Render();
        Camera& overlay = NewCamera(nullptr);
        overlay.CopyFrom(scene);
        overlay.cullingMask = LayerMask::Of(3);
        // The overlay must not clear, since it needs the colours and depths the first camera left.
        // Its wall at z 6 fails the depth test against red at 3.5 and passes against blue at 8.5.
        // There it shows the stored depth of the blue square, 0.75, and above that square the
        // cleared depth, 1.
        overlay.clearFlags = CameraClearFlags::Nothing;
        overlay.Render();

        EXPECT_THAT(PixelAt(color, -0.5f), IsColor(Color::red)) << samples;
        EXPECT_THAT(PixelAt(color, 0.5f), IsColor(Color(0.75f, 0.75f, 0.75f))) << samples;
        EXPECT_THAT(PixelAt(color, 0.5f, 0.8f), IsColor(Color::white)) << samples;
    }
}

TEST_F(CameraTest, RendersCubeFacesThatReadBackInTheirDirections) {
    // The directions lie off the axes, so a face that is mirrored or turned would give the wrong
    // colour when it is sampled.
    const std::pair<Vector3, Color> marks[] = {
        {{1, 0.5f, 0.5f}, Color::red},     {{-1, 0.5f, 0.5f}, Color::green},
        {{0.5f, 1, -0.5f}, Color::blue},   {{0.5f, -1, 0.5f}, Color::cyan},
        {{-0.5f, 0.5f, 1}, Color::yellow}, {{0.5f, -0.5f, -1}, Color::white}};
    for (const auto& [direction, color] : marks) {
        Transform& mark = NewSquare(direction * 2, color).transform();
        mark.SetForward(direction);
    }
    const auto cube =
        Make<RenderTexture>(RenderTextureDescriptor{Size, Size, TextureFormat::RGBA8, 16, 0, true});
    // A bit stands for a face, in the order of the marks above. The sixth bit is off, so the face
    // towards -z isn't rendered and stays clear where white would have been.
    ASSERT_TRUE(NewCamera(nullptr).RenderToCubemap(cube, 0b011111));

    const auto look = Make<Material>(NewShader(
        "uniform samplerCube _Cube; uniform vec3 _To; void main() { fragColor = texture(_Cube, _To); }"));
    look->SetTexture("_Cube", cube);
    const auto target = NewTarget();
    for (const auto& [direction, color] : marks) {
        look->SetVector("_To", Vector4(direction));
        Graphics::Blit(nullptr, target, look);
        EXPECT_THAT(PixelAt(target), IsColor(color == Color::white ? Color::clear : color));
    }
}

TEST_F(CameraTest, EnabledCamerasFillTheScreenInOrderAndItCanBeCapturedLater) {
    Camera& inset = NewCamera(nullptr);
    inset.backgroundColor = Color::red.WithAlpha(0);
    inset.rect = {0.5f, 0.5f, 0.5f, 0.5f};
    // The inset is created first but must be drawn last, so depth has to decide the order. It
    // fills the upper right quarter, over the sky of the other camera.
    inset.depth = 1;
    inset.SetEnabled(true);
    Camera& back = NewCamera(nullptr);
    const auto sky = Material::Create("Kel/Sky");
    for (const char* color : {"_TopColor", "_HorizonColor", "_BottomColor"})
        sky->SetColor(color, Color::blue);
    back.sceneNode().AddComponent<Skybox>().material = sky;
    back.SetEnabled(true);

    for (const int height : {160, 320}) {
        Screen::SetWindowSize(400, height);
        const Screenshot window = TakeScreenshot();
        const Ptr<Texture2D> captured = Graphics::CaptureScreenshot();
        ASSERT_EQ(captured->height(), height);
        EXPECT_THAT(captured->GetPixel(captured->width() - 1, height - 1), IsColor(Color::red));
        EXPECT_THAT(captured->GetPixel(0, height - 1), IsColor(Color::blue));
        EXPECT_EQ(window.At(window.width - 1, height - 1).r, 255);
        EXPECT_EQ(window.At(window.width - 1, 0).b, 255);
    }
    back.SetEnabled(false);
    Step();
    // This corner lies outside the inset, and no camera covers it any more. It has to be black and
    // not keep the sky of an earlier frame.
    EXPECT_THAT(Graphics::CaptureScreenshot()->GetPixel(0, 0), IsColor(Color::black));
}

TEST_F(CameraTest, ConvertsBetweenWorldAndScreen) {
    Camera& camera = NewCamera(Make<RenderTexture>(200, 100));
    camera.transform().SetPositionAndRotation({0, 5, 0}, Quaternion::Euler(90, 0, 0));
    // The camera looks straight down from 5 above, with +x to its right and +z upwards. Its view
    // is 10 high and 20 wide, so x 5 gives 100 + 50 = 150 and z -2.5 gives 50 - 25 = 25. A field
    // of view of 90 degrees is also 10 high at distance 5, so one set of numbers serves both
    // projections.
    camera.orthographicSize = 5;
    camera.fieldOfView = 90;
    for (const bool orthographic : {true, false}) {
        camera.orthographic = orthographic;
        const Vector3 world(5, 0, -2.5f);
        EXPECT_LT(Vector3::Distance(camera.WorldToScreenPoint(world), {150, 25, 5}), 1e-3f);
        EXPECT_LT(Vector3::Distance(camera.ScreenToWorldPoint({150, 25, 5}), world), 1e-3f);
        const Ray ray = camera.ScreenPointToRay({150, 25});
        EXPECT_LT(Vector3::Distance(ray.GetPoint(Plane(Vector3::up, 0).Raycast(ray).value()), world), 1e-3f);
    }
}

TEST_F(CameraTest, DrawsLinesAndTrailsThatExpire) {
    const auto target = NewTarget();
    Camera& camera = NewCamera(target);
    SpawnXml(
        R"(<LineRenderer material="Kel/Unlit" positions="-1 0.5 5; 1 0.5 5" startWidth="0.4" endWidth="0.4"
                              startColor="red" endColor="blue"/>)");
    SceneNode& shell = SpawnXml(R"(<TrailRenderer time="0.5" widthMultiplier="0.3" color="lime"/>)");
    // The trail goes from x -1 to 1 in steps of 0.2. The part at -0.8 is laid down early and the
    // part at 0.8 late, so 0.4 seconds after the first picture just the early one has outlived its
    // 0.5 seconds.
    for (int frame = 0; frame <= 10; ++frame) {
        shell.transform().SetPosition({static_cast<float>(frame) / 5 - 1, -0.5f, 5});
        Step();
    }
    camera.Render();
    // At x 0.5 the line is three quarters of the way from red to blue. The centre of the pixel
    // lies a little further right, which makes it 0.765.
    EXPECT_THAT(PixelAt(target, 0.5f, 0.6f), IsColor(Color(0.235f, 0, 0.765f)));
    EXPECT_THAT(PixelAt(target, 0.5f, 0.8f), IsColor(Color::black));
    EXPECT_THAT(PixelAt(target, -0.8f, -0.5f), IsColor(Color::green));

    Advance(0.4);
    camera.Render();
    EXPECT_THAT(PixelAt(target, -0.8f, -0.5f), IsColor(Color::black));
    EXPECT_THAT(PixelAt(target, 0.8f, -0.5f), IsColor(Color::green));
}

TEST_F(CameraTest, ShowsASceneWithALitModelParticlesAndAClip) {
    AddAssets(R"(
        <Model name="Ball"><Sphere radius="1" color="red" shade="0" gloss="0"/></Model>
        <Clip name="Rise"><Track field="position.y" keys="0: 0, 0.5: 2"/></Clip>
        <Scene name="Stage">
          <Camera name="Eye" position="0 0 -10" orthographic="true" orthographicSize="4" isMain="true"/>
          <Light name="Sun" rotation="0 90 0"/>
          <Node name="Ball"><MeshRenderer mesh="Ball"/><Animation clip="Rise" playAutomatically="true"/></Node>
          <Node name="Sparks" position="0 -2 0">
            <ParticleSystem burst="40" lifetime="5" speed="0 1" startSize="1" startColor="#0f0"/>
            <ParticleSystemRenderer/>
          </Node>
        </Scene>)");
    Scenes::Load("Stage");
    // The clip ends after 0.5 seconds and leaves the ball at y 2, so the origin is empty by now.
    // The light points along +x, which makes the ball's left side the brighter one.
    Advance(0.6);
    const Screenshot picture = TakeScreenshot();
    const auto at = [&](float x, float y) {
        const Vector3 pixel = Camera::main()->WorldToScreenPoint({x, y, 0});
        return picture.At(Mathf::FloorToInt(pixel.x), Mathf::FloorToInt(pixel.y));
    };
    EXPECT_THAT(at(0, 0), IsColor(Color::black));
    EXPECT_GT(at(0.7f, 2).r, 60) << "the side away from the sun has the light of the sky";
    EXPECT_GT(at(-0.7f, 2).r, at(0.7f, 2).r + 60);
    EXPECT_GT(at(0, -2).g, 200);
}

TEST_F(CameraTest, SkinsAMeshIntoView) {
    const auto target = NewTarget();
    auto& skin = SceneNode::Create().AddComponent<SkinnedMeshRenderer>();
    Transform& bone = SceneNode::Create().transform();
    skin.bones = {&bone};
    skin.SetSharedMaterial(Material::Default("Kel/Unlit"));
    skin.sharedMesh = Mesh::quad()->Clone();
    skin.sharedMesh->Edit().bindPoses = {Matrix4x4::identity};
    // The weights of a vertex add up to 0.5 only, and the mesh must still follow the bone fully:
    // the square is centred on x 1 and covers 0.9. At the node's own position it would have
    // covered -0.1 instead.
    skin.sharedMesh->Edit().boneWeights.assign(4, {{0}, {0.5f}});
    bone.SetPosition({1, 0, 10});
    NewCamera(target).Render();
    EXPECT_THAT(PixelAt(target, 0.9f), IsColor(Color::white));
    EXPECT_THAT(PixelAt(target, -0.1f), IsColor(Color::black));
}

}  // namespace
}  // namespace Tav::Testing
