/*
 * Renders small scenes of flat squares through the post effects and samples the result at chosen
 * world positions. Most tests build a scene with settings markup, call Look to render and capture
 * it, then compare brightness or colour just inside or outside a known edge. Others read computed
 * uniforms, pass counts and texture sizes. Effects that compare frames or depths depend on the
 * order of movements and renders, and on whether the manager captures depth.
 */
#include <fmt/format.h>

#include "rendering/post_processing/effects/bloom.h"
#include "rendering/post_processing/effects/blur_effects.h"
#include "rendering/post_processing/effects/color_correction.h"
#include "rendering/post_processing/effects/distortion.h"
#include "rendering/post_processing/effects/motion_blur.h"
#include "rendering/post_processing/flares/flare_renderer.h"
#include "support/rendering/rendering_test.h"

namespace Tav::Testing {
namespace {

class PostEffectsTest : public RenderingTest {
protected:
    const PostProcessProgram& program() const { return *Find<PostProcessManager>().postProcessProgram(); }
    // Reads what the effects handed to the final compose material, so parameters can be checked
    // without inferring them from pixels.
    Vector4 Composed(PropertyId uniform) const { return program().composeMaterial().GetVector(uniform); }
    /// Pixels that are neither nearly black nor nearly white.
    int GreyPixels() const {
        // Looking at green alone is enough for black and white scenes. Hard edges then give a
        // count of zero, and blurred or smoothed ones a positive count.
        return static_cast<int>(std::ranges::count_if(
            picture.pixels, [](Color32 pixel) { return pixel.g > 25 && pixel.g < 230; }));
    }
};

TEST_F(PostEffectsTest, BloomSpreadsOnlyWhatIsBright) {
    // With the threshold of 0.5 used below, white lies above it and 0.4 grey below, so only the
    // upper square may glow.
    const std::string spots =
        Square("Bright", "0 3 0", "2", "white") + Square("Dim", "0 -3 0", "2", "0.4 0.4 0.4");
    // Pairs the settings with the expected number of passes. An entry holds the element name and
    // its own attributes, and the loop adds the shared attributes and closes the element.
    const std::pair<const char*, int> variants[] = {
        {R"(BloomPostEffectSettings)", 6},
        {R"(BloomPostEffectSettings preserveSmallAreas="true" blurQuality="Low")", 5},
        {R"(BloomPostEffectSettings masked="true")", 6},
        {R"(BloomWithLensGlarePostEffectSettings dirtyIntensity="3" dirtyTexture="Rendering/Ripples")", 6}};
    std::vector<float> halos;
    for (const auto& [settings, passes] : variants) {
        BuildProcessed(fmt::format(R"(<{} blackThreshold="0.5" blurSpread="6"/>)", settings), spots);
        Step(2);
        Look();
        EXPECT_EQ(program().maxPassCount(), passes);
        // The square is 2 wide and centred at (0, 3), so its edges lie at x = 1 and y = 4. Both
        // samples are 0.3 outside, one for the horizontal and one for the vertical blur.
        EXPECT_GT(halos.emplace_back(BrightnessAt({1.3f, 3, 0})), 0.1f) << settings;
        EXPECT_GT(BrightnessAt({0, 4.3f, 0}), 0.1f) << settings;
        EXPECT_THAT(At({1.3f, -3, 0}), LooksLike(Color::black)) << settings;
    }
    // The first and last variants share threshold and spread, so the stronger halo comes from the
    // glare settings.
    EXPECT_GT(halos[3], 1.5f * halos[0]);

    // The square is white but has zero alpha. With masking on, that must keep it from glowing.
    BuildProcessed(R"(<BloomPostEffectSettings masked="true" blurSpread="6"/>)",
                   Square("Masked", "0 3 0", "2", "white 0"));
    Look();
    EXPECT_THAT(At({1.3f, 3, 0}), LooksLike(Color::black));
}

TEST_F(PostEffectsTest, BlurSpreadsGrowWithTheScreenAndTheIteration) {
    BuildProcessed("<BloomPostEffectSettings/>", "");
    PostProcessManager::SetScreenSize(1280, 720);
    RenderTextureManager textures;
    BloomPostEffect bloom;
    // The effect is set up by hand with its own texture manager. Init comes first, then the
    // textures are created, and only afterwards is the quarter-size texture read.
    bloom.Init(Find<BloomPostEffectSettings>(), *camera, textures);
    textures.CreateAllRenderTextures();
    // A quarter of 1280 by 720 is 320 by 180, which gives the two divisors. Iteration 0 uses the
    // base spread once and iteration 2 uses it three times.
    EXPECT_FLOAT_EQ(bloom.blur().BlurSpread(SeparableBlur::Horizontal, 0, 1, *bloom.quarterSizeTexture1()),
                    0.625f / 320);
    EXPECT_FLOAT_EQ(bloom.blur().BlurSpread(SeparableBlur::Vertical, 2, 2, *bloom.quarterSizeTexture1()),
                    3 * 0.625f / 180);
    EXPECT_EQ(bloom.BlurIteration(1), -1);
    EXPECT_EQ(bloom.BlurIteration(5), 1);
}

TEST_F(PostEffectsTest, BlurSoftensAllAndDepthOfFieldOnlyWhatIsOutOfFocus) {
    const std::string squares =
        Square("Near", "0 3 0", "3", "white") + Square("Far", "0 -3 20", "3", "white");
    for (const auto& [size, passes] : {std::pair("Quarter", 9), std::pair("Half", 8)}) {
        BuildProcessed(
            fmt::format(R"(<BlurPostEffectSettings blurSize="{}" blurQuality="VeryHigh" blurSpread="4"/>)",
                        size),
            squares);
        Look();
        EXPECT_EQ(program().maxPassCount(), passes);
        // Both samples sit exactly on an edge: the near square ends at x = 1.5, and the far one,
        // centred at y = -3, ends at y = -1.5. An even blur leaves about half the brightness
        // there, whatever the depth.
        EXPECT_NEAR(BrightnessAt({1.5f, 3, 0}), 0.5f, 0.15f);
        EXPECT_NEAR(BrightnessAt({0, -1.5f, 0}), 0.5f, 0.15f);
    }

    const std::string focus =
        R"(<DepthOfFieldPostEffectSettings focusDistance="10" nearPlane="50" farPlane="20" blurSpread="5"/>)";
    // Placed just behind the near square, the backdrop gives the pixels around it almost the same
    // depth. They are then in focus too, and no white may reach x = 1.6.
    const std::string backdrop = Square("Backdrop", "0 4 0.1", "10 8 1", "black");
    BuildProcessed(focus, squares + backdrop, R"(captureDepth="true")");
    Look();
    // The near plane of 50 given in the markup has been cut down to the focus distance of 10.
    EXPECT_EQ(Find<DepthOfFieldPostEffectSettings>().nearPlane, 10);
    EXPECT_THAT(At({1.6f, 3, 0}), LooksLike(Color::black));
    EXPECT_GT(BrightnessAt({1.6f, -3, 0}), 0.2f);
    // The visualisation shows sharp areas black and blurred ones white, so the two white squares
    // now differ.
    Find<DepthOfFieldPostEffectSettings>().visualize = true;
    Look();
    EXPECT_THAT(At({0, 3, 0}), LooksLike(Color::black));
    EXPECT_THAT(At({0, -3, 0}), LooksLike(Color::white));

    // The same settings without captured depth leave the picture sharp, so black and white squares
    // yield no grey at all.
    BuildProcessed(focus, squares);
    Look();
    EXPECT_EQ(GreyPixels(), 0) << "without depth";
}

TEST_F(PostEffectsTest, ColourEffectsGiveTheirColours) {
    // The input is orange, (1, 0.5, 0). Brightness is added before gamma: (1 - 0.25) ^ 0.5 is
    // about 0.866 and (0.5 - 0.25) ^ 0.5 is 0.5. A ramp from white to black inverts the channels.
    // The desaturation weights give 0.299 + 0.587 * 0.5, about 0.593, in all three channels.
    // Vignetting leaves the centre alone and blackens the corner.
    const struct {
        const char* settings;
        Vector3 point;
        Color expected;
    } cases[] = {
        {"<ColorCorrectionPostEffectSettings/>", {}, {1, 0.5f, 0}},
        {R"(<ColorCorrectionPostEffectSettings brightness="-0.25" gamma="0.5"/>)", {}, {0.865f, 0.5f, 0}},
        {R"(<ColorCorrectionPostEffectSettings red="1, 0" blue="0.2, 1"/>)", {}, {0, 0.5f, 0.2f}},
        {R"(<ColorCorrectionGradientRampPostEffectSettings><gradientRamp gradient="#fff, #000" resolution="2"/></ColorCorrectionGradientRampPostEffectSettings>)",
         {},
         {0, 0.5f, 1}},
        {R"(<ColorCorrectionRampPostEffectSettings><ramp size="4 1"><rect width="4" height="1" fill="#336699"/></ramp></ColorCorrectionRampPostEffectSettings>)",
         {},
         {0.2f, 0.4f, 0.6f}},
        {R"(<DesaturationPostEffectSettings saturation="0.299 0.587 0.114 0"/>)",
         {},
         {0.593f, 0.593f, 0.593f}},
        {"<VignettingPostEffectSettings/>", {}, {1, 0.5f, 0}},
        {"<VignettingPostEffectSettings/>", {4.49f, 7.99f, 0}, Color::black},
    };
    for (const auto& each : cases) {
        // A square 20 wide covers the whole view, so even the corner sample starts out orange.
        BuildProcessed(each.settings, Square("Orange", "0 0 0", "20", "1 0.5 0"));
        Look();
        EXPECT_THAT(At(each.point), LooksLike(each.expected)) << each.settings;
    }
}

TEST_F(PostEffectsTest, LensEffectsMoveAndSmoothEdges) {
    const std::string square = Square("White", "0 0 0", "6", "white");
    BuildProcessed(R"(<ChromaticAberrationPostEffectSettings aberration="16"/>)", square);
    Look();
    // The edge lies at x = 3. Red reaches beyond it and blue falls short of it, which leaves red
    // just outside and yellow just inside.
    EXPECT_THAT(At({3.1f, 0, 0}), LooksLike(Color::red));
    EXPECT_THAT(At({2.9f, 0, 0}), LooksLike(Color::yellow));

    BuildProcessed(R"(<RadialBlurPostEffectSettings/>)", square);
    Look();
    EXPECT_THAT(Composed("_RadialBlurCenterAndSpread"), IsAbout(Vector4(0.5f, 0.5f, -10, 0)));
    EXPECT_NEAR(BrightnessAt({3.17f, 0, 0}), 0.5f, 0.25f);

    BuildProcessed(R"(<SinewaveDistortionPostEffectSettings xShearDist="0.05"/>)", square);
    Look();
    // 12.566371 is four pi, two full sine periods in radians.
    EXPECT_THAT(Composed("_SineDistortionParams"), IsAbout(Vector4(0.05f, 0.005f, 12.566371f, 12.566371f)));
    // Both points lie on the right edge at mirrored heights. A horizontal shear that follows a
    // sine moves them differently, so their colours must not match.
    EXPECT_NE(At({3, 2, 0}), At({3, -2, 0}));

    BuildProcessed(R"(<AntialiasingPostEffectSettings enabled="false"/>)", square);
    // Upright edges would show no steps, so the square is turned by 25 degrees. Without smoothing
    // it still has no grey pixels.
    NodeNamed("White").transform().SetEulerAngles({0, 0, 25});
    Look();
    EXPECT_EQ(GreyPixels(), 0);
    Find<PostEffectSettings>().SetEnabled(true);
    Look();
    // The lower bound shows that the edges were smoothed, the upper one that the picture was not
    // blurred as a whole.
    EXPECT_THAT(GreyPixels(), testing::AllOf(testing::Gt(200), testing::Lt(1000)));
}

TEST_F(PostEffectsTest, DistortionBendsThePictureUnlessTheSceneHidesIt) {
    BuildProcessed(
        R"(<DistortionPostEffectSettings distortLayerMask="Distortion" resolution="Eighth"/>)",
        Square("White", "0 0 0", "4", "white") + Square("Backdrop", "0 0 1", "20", "blue") +
            R"(<MeshRenderer name="Wave" mesh="Quad" material="Kel/Distortion" layer="Distortion" position="0 0 5" scale="7"/>)",
        R"(captureDepth="true")");
    auto& settings = Find<DistortionPostEffectSettings>();
    Look();
    const Screenshot still = picture;
    // An eighth of the 320 pixel high picture.
    EXPECT_EQ(program().composeMaterial().GetTexture("_DistortionTex")->height(), 40);
    settings.distortionFactor = 1;
    Look();
    // The square ends at x = 2, so white at 2.3 has been pulled outwards by the wave.
    EXPECT_THAT(At({2.3f, 0, 0}), LooksLike(Color::white));

    // The wave stands at z = 5, behind both the square and the backdrop. Once scene depth counts
    // it is hidden, and the picture equals the undistorted one. Moved to z = -5 it stands in front
    // and bends the picture again.
    settings.accountSceneDepth = true;
    Look();
    EXPECT_EQ(DifferencesFrom(still), 0);
    NodeNamed("Wave").transform().SetPosition({0, 0, -5});
    Look();
    EXPECT_THAT(At({0, 2.3f, 0}), LooksLike(Color::white));
}

TEST_F(PostEffectsTest, MotionBlurSmearsWhatHasMoved) {
    BuildProcessed(
        R"(<MotionBlurPostEffectSettings velocityBufferSize="Half"/>)",
        Square("Still", "0 -4 0", "3", "white") +
            Square("Rigid", "0 0 0", "3", "white", "<MotionBlurPostEffectCaptureVelocityHelper/>") +
            R"(<SkinnedMeshRenderer name="Skin" material="Kel/Unlit" position="0 4 0" scale="3" bones="Bone">
                            <MotionBlurPostEffectCaptureVelocityHelper/><Node name="Bone"/>
                          </SkinnedMeshRenderer>)",
        R"(captureDepth="true")");
    // The built-in quad is cloned because the weights and the bind pose are edited, and other
    // users of the shared mesh must not see that.
    const Ptr<Mesh> skin = Find<SkinnedMeshRenderer>().sharedMesh = Mesh::quad()->Clone();
    // The four vertices follow the single bone with full weight, and the one bind pose belongs to
    // that bone.
    skin->Edit().boneWeights.assign(4, {{}, {1}});
    skin->Edit().bindPoses.emplace_back();
    // The first render has no earlier position to compare with, so nothing may smear. It also sets
    // the starting point for the movement below.
    Look();
    EXPECT_EQ(GreyPixels(), 0);

    NodeNamed("Rigid").transform().SetPosition({1, 0, 0});
    NodeNamed("Bone").transform().SetPosition({1, 4, 0});
    Look();
    // After moving by 1 the square spans -0.5 to 2.5. The sample at 0 is only half a unit from the
    // trailing edge, so it mixes in the black behind it.
    EXPECT_NEAR(BrightnessAt({0, 0, 0}), 0.5f, 0.2f);
    EXPECT_NEAR(BrightnessAt({0, 4, 0}), 0.5f, 0.2f);
    EXPECT_THAT(At({-1, -4, 0}), LooksLike(Color::white));
    // Nothing moved since the last render, so the smear must be gone.
    Look();
    EXPECT_EQ(GreyPixels(), 0);

    // Moving the camera shifts everything on screen, so even the square without a velocity helper
    // smears.
    camera->transform().SetPosition({-1, 0, -10});
    Look();
    EXPECT_NEAR(BrightnessAt({-1, -4, 0}), 0.5f, 0.2f);
}

TEST_F(PostEffectsTest, FlaresFadeBehindGeometryAndKeepTheirPlacesWhenTheLookupGrows) {
    AddAssets(
        R"xml(<Texture name="Dot" size="32 32"><circle cx="16" cy="16" r="16" fill="radial(white, white @0.4, white 0)"/></Texture>
                 <FlareAtlasTexture name="A" texture="Dot"/><FlareAtlasTexture name="B" texture="Dot"/>
                 <Template name="Flare"><FlareSetup atlas="A"><items><Item quadWidth="1" quadHeight="1"/></items></FlareSetup></Template>)xml");
    // The hidden flare is 5 behind the black cover and uses the second atlas, so the scene starts
    // with three flares and two atlases.
    BuildProcessed("", Square("Cover", "0 0 0", "3", "black") + R"(
        <Node use="Flare" name="Red" position="0 4 0" dynamicData.tint="red"/>
        <Node use="Flare" name="Green" position="0 -4 0" dynamicData.tint="0 1 0"/>
        <Node use="Flare" name="Hidden" position="0 0 5" atlas="B"/>)",
                   R"(captureDepth="true")");
    auto& flares = camera->sceneNode().AddComponent<FlareRenderer>();
    Look();
    // Five units behind the cover the flare is at half strength; at a distance of 11 it is gone
    // entirely.
    EXPECT_NEAR(BrightnessAt({}), 0.5f, 0.02f);
    EXPECT_EQ(flares.coordsTexture()->width(), 32);

    NodeNamed("Hidden").transform().SetPosition({0, 0, 11});
    // The 29 copies bring the total to 32 flares, and the lookup doubles its width from 32 to 64.
    // Red and green must still read their own entries afterwards.
    for (int i = 0; i < 29; ++i) Instantiate(NodeNamed("Hidden"), scene);
    Look();
    EXPECT_EQ(flares.coordsTexture()->width(), 64);
    EXPECT_THAT(At({}), LooksLike(Color::black));
    EXPECT_THAT(At({0, 4, 0}), LooksLike(Color::red));
    EXPECT_THAT(At({0, -4, 0}), LooksLike(Color::green));

    NodeNamed("Red").SetActive(false);
    // With red switched off and green moved to the other atlas, no active flare uses the first
    // one, and it must drop out of the count.
    NodeNamed("Green").GetComponent<FlareSetup>()->SetAtlas(
        NodeNamed("Hidden").GetComponent<FlareSetup>()->atlas());
    Look();
    EXPECT_EQ(flares.atlasCount(), 1);
    EXPECT_THAT(At({0, 4, 0}), LooksLike(Color::black));
    EXPECT_THAT(At({0, -4, 0}), LooksLike(Color::green));
    EXPECT_THAT(TakeWarnings(), testing::IsEmpty());
}

TEST_F(PostEffectsTest, FlareAtlasChunksRunRowByRow) {
    FlareAtlasTexture atlas;
    atlas.splitType = FlareAtlasTexture::SplitType::ThreeByThree;
    std::array<Vector2, 4> uvs;
    // Chunks count from zero, so 5 is 1 * 3 + 2: row 1, column 2. Its corners begin at (2, 1) / 3
    // and go up before they go right.
    atlas.GetChunkUVs(5, uvs);
    EXPECT_TRUE(Vector2::Approximately(uvs[0], Vector2(2, 1) / 3));
    EXPECT_TRUE(Vector2::Approximately(uvs[1], Vector2(2, 2) / 3));
    EXPECT_TRUE(Vector2::Approximately(uvs[2], Vector2(3, 2) / 3));
    // Starting at offset 1 leaves three places for four corners, so the call throws.
    EXPECT_THROW(atlas.GetChunkUVs(0, uvs, 1), Exception);
    // Index 9 is one past the last chunk. This case does not throw: it logs an error and sets the
    // coordinates to zero.
    atlas.GetChunkUVs(9, uvs);
    EXPECT_THAT(uvs, testing::Each(Vector2::zero));
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(
                                  "Invalid chunk index (9 out of 9) specified while retreiving flare UVs."));
}

TEST_F(PostEffectsTest, AFlareWithoutAnAtlasSwitchesItselfOff) {
    auto& setup = SceneNode::Create().AddComponent<FlareSetup>();
    // The check runs while the component is being added, so the setup is already disabled when
    // AddComponent returns.
    EXPECT_FALSE(setup.enabled());
    EXPECT_THAT(TakeWarnings(),
                testing::ElementsAre("Disabling this flare setup, as it has no atlas specified."));
}

}  // namespace
}  // namespace Tav::Testing
