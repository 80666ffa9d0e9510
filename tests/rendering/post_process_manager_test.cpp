/*
 * Tests the manager that redirects a camera into its own textures and runs the configured effects.
 * The cases cover the life of those textures as screen, settings and device limits change,
 * blending between two configurations, shared settings, the debug view and a second renderer that
 * depends on captured depth. Changes take effect on a following step, so the tests advance before
 * they check. Texture counts serve throughout to show that replaced or disabled parts release what
 * they held.
 */
#include "engine/scene/scene.h"
#include "engine/system/screen.h"
#include "rendering/post_processing/depth_dependent_objects_renderer.h"
#include "rendering/post_processing/effects/bloom.h"
#include "rendering/post_processing/effects/color_correction.h"
#include "rendering/post_processing/effects/distortion.h"
#include "support/rendering/rendering_test.h"

namespace Tav::Testing {
namespace {

using testing::ElementsAre;

class PostProcessManagerTest : public RenderingTest {
protected:
    PostProcessManager& manager() const { return Find<PostProcessManager>(); }
};

TEST_F(PostProcessManagerTest, AnEmptyConfigurationLeavesThePictureAsItIs) {
    BuildProcessed("",
                   R"(<MeshRenderer name="Box" mesh="Cube" rotation="20 30 40" scale="4" color="#e84"/>)");
    Look();
    const Screenshot processed = picture;
    // Makes sure the camera really renders into the manager's texture. Otherwise the two pictures
    // would match without proving anything.
    ASSERT_EQ(camera->target.color, manager().TargetTexture());
    manager().SetEnabled(false);
    Look();
    // Guards against two equally black pictures passing the comparison.
    EXPECT_GT(BrightnessAt({}), 0.2f);
    EXPECT_EQ(processed.pixels, picture.pixels);
    EXPECT_EQ(TextureCount(), 0);
}

TEST_F(PostProcessManagerTest, TexturesFollowTheScreenAndTheSettingsWithoutLeaking) {
    BuildProcessed(
        R"(<BloomPostEffectSettings/><MotionBlurPostEffectSettings/><DistortionPostEffectSettings/>)",
        Square("Red", "0 0 0", "3", "red"));
    Step();
    // The baseline is taken after a step, once the textures exist. Later counts must return to it
    // although every texture has been replaced.
    const int textures = TextureCount();
    const size_t roots = scene->scene()->rootNodes().size();

    Screen::SetWindowSize(270, 480);
    Step(2);
    EXPECT_EQ(manager().TargetTexture()->height(), 480);
    // Neither side is usable as given: the width of 5 is raised to 16 and the height of 10000 is
    // cut to 4096.
    PostProcessManager::SetScreenSize(5, 10000);
    Step();
    EXPECT_EQ(manager().TargetTexture()->width(), 16);
    EXPECT_EQ(manager().TargetTexture()->height(), 4096);
    PostProcessManager::ResetScreenSize();
    // Changing a setting on a live effect makes the manager rebuild, and the count below shows
    // that the old textures were released.
    Find<BloomPostEffectSettings>().preserveSmallAreas = true;
    Step();
    EXPECT_EQ(TextureCount(), textures);
    EXPECT_EQ(scene->scene()->rootNodes().size(), roots);

    manager().captureDepth = true;
    Look();
    EXPECT_EQ(camera->target, RenderTarget(manager().TargetTexture(), manager().TargetDepthTexture()));
    EXPECT_THAT(At({}), LooksLike(Color::red));

    Find<BloomPostEffectSettings>().SetEnabled(false);
    Step();
    EXPECT_FALSE(IsOn("BLOOM_ENABLED"));
    // Losing its configuration switches the manager off. It must also clear the shader keywords of
    // the remaining effects and free its textures.
    Destroy(&Find<PostProcessConfiguration>().sceneNode());
    Step();
    EXPECT_FALSE(manager().enabled());
    EXPECT_FALSE(IsOn("MOTION_BLUR_ENABLED"));
    EXPECT_EQ(TextureCount(), 0);
}

TEST_F(PostProcessManagerTest, FallsBackOrDisablesItselfWhenTheDeviceRefuses) {
    // Imitates a device that refuses more than 16 depth bits. With the fallback the manager
    // settles for 16; without it, it gives up, restores the camera's target and logs one error and
    // one warning.
    Graphics::capabilities().allowRenderTexture = [](const RenderTextureDescriptor& texture) {
        return texture.depthBits <= 16;
    };
    BuildProcessed("", "");
    Step();
    EXPECT_EQ(manager().TargetTexture()->depthBits(), 16);

    BuildProcessed("", "", R"(enableAndroidDepthFallback="false")");
    Step();
    EXPECT_FALSE(manager().enabled());
    EXPECT_EQ(camera->target, RenderTarget());
    EXPECT_THAT(TakeErrors(), ElementsAre("PostProcessManager: failed to allocate screen size texture"));
    EXPECT_THAT(TakeWarnings(), ElementsAre("PostProcessManager: disabling"));
}

TEST_F(PostProcessManagerTest, BlendsACopyAndThenAdoptsTheTarget) {
    BuildProcessed(
        R"(<BloomPostEffectSettings intensity="1" blurQuality="High"/><ColorCorrectionPostEffectSettings brightness="0.2"/>
                      <DistortionPostEffectSettings resolution="Half" distortLayerMask="UI"/>)",
        R"(<PostProcessConfiguration name="Other">
                        <BloomPostEffectSettings intensity="3" enabled="false"/><ColorCorrectionPostEffectSettings brightness="0.6"/>
                        <DistortionPostEffectSettings resolution="Quarter" distortLayerMask="Water"/>
                      </PostProcessConfiguration>)");
    auto& target = *NodeNamed("Other").GetComponent<PostProcessConfiguration>();
    Step();
    manager().Interpolate(target, 1);
    // Asking again for the same target must not restart or shorten the blend. If the zero duration
    // took effect, the values below would already be final.
    manager().Interpolate(target, 0);
    Step(30);
    Look();
    // In mid-blend the current configuration is a temporary copy. The handle allows asking later
    // whether it has been destroyed.
    const Handle<PostProcessConfiguration> copy = manager().CurrentConfiguration();
    const auto& bloom = *copy->GetComponent<BloomPostEffectSettings>();
    // Thirty steps are half of the one-second blend, so intensity is midway between 1 and 3. Bloom
    // stays on although the target disables it, while resolution is already the target's and the
    // layer masks are combined. Brightness is midway between 0.2 and 0.6, hence 0.4 on the black
    // screen.
    EXPECT_NEAR(bloom.intensity, 2, 1e-3f);
    EXPECT_EQ(bloom.blurQuality, BlurQuality::High);
    EXPECT_TRUE(IsOn("BLOOM_ENABLED"));
    EXPECT_EQ(copy->GetComponent<DistortionPostEffectSettings>()->resolution,
              DistortionPostEffectSettings::DistortionResolution::Quarter);
    EXPECT_EQ(copy->GetComponent<DistortionPostEffectSettings>()->distortLayerMask,
              Layers::GetMask({"UI", "Water"}));
    EXPECT_NEAR(BrightnessAt({}), 0.4f, 0.01f);

    // Together with the first 30 steps this passes the 60 that the blend takes. The target itself
    // becomes current and its disabled bloom finally counts.
    Step(33);
    EXPECT_EQ(manager().CurrentConfiguration(), &target);
    EXPECT_TRUE(copy.isDestroyed());
    EXPECT_FALSE(IsOn("BLOOM_ENABLED"));

    // Resetting in the middle of a blend must neither change nor destroy the default.
    manager().Interpolate(target, 0.1f);
    manager().ResetConfiguration();
    Step(10);
    EXPECT_EQ(NodeNamed("Look").GetComponent<BloomPostEffectSettings>()->intensity, 1);
}

TEST_F(PostProcessManagerTest, SharedSettingsAreAddedButNoEffectMayComeTwice) {
    Build(
        R"(<PostProcessConfiguration name="Own" SharedConfiguration="Shared"><BlurPostEffectSettings/></PostProcessConfiguration>
             <PostProcessConfiguration name="Shared"><BloomPostEffectSettings/></PostProcessConfiguration>)");
    auto& own = Find<PostProcessConfiguration>();
    // The configuration's own effect comes first and the shared one is appended, so bloom is at
    // index 1.
    EXPECT_EQ(own.GetPostEffectTypes().at(1), PostEffectType::Of<BloomPostEffect>());
    EXPECT_FALSE(own.SettingsChanged());
    // Bloom now comes from both the configuration and the shared one, and listing the effects
    // throws instead of running it twice.
    own.sceneNode().AddComponent<BloomPostEffectSettings>();
    EXPECT_THROW(own.GetPostEffectTypes(), ArgumentException);
}

TEST_F(PostProcessManagerTest, TheDebugViewShowsTheAtlasesAlongTheBottom) {
    BuildProcessed(R"(<BlurPostEffectSettings blurSize="Half"/>)", Square("Top", "0 5 0", "3", "red"),
                   R"(debugOutput="Color")");
    Look();
    EXPECT_THAT(At({0, 5, 0}), LooksLike(Color::red));
    // In a picture 180 wide, 44 and 134 are near the middles of the left and right halves, where
    // two half-size copies lie side by side. The square at y = 5 is 13/16 up the view, about 130
    // of 160 pixels, so row 127 hits it.
    EXPECT_THAT(picture.At(44, 127), LooksLike(Color::red));
    EXPECT_THAT(picture.At(134, 127), LooksLike(Color::red));
}

TEST_F(PostProcessManagerTest, WallsMeetTheScenesDepthAtAnySizeOfTheScreen) {
    // The wall stands at z = 0. The near square covers it, the one at 0.01 almost touches it and
    // brings out the white edge colour, and the far one leaves it plain blue.
    BuildProcessed("",
                   Square("Near", "-3 0 -2", "2", "red") + Square("Touching", "0 0 0.01", "2", "black") +
                       Square("Far", "3 0 5", "2", "black") +
                       R"(<MeshRenderer name="Wall" mesh="Quad" scale="9" layer="DepthDependentLayer">
                            <material shader="Kel/Wall" _Color="blue" _EdgeColor="white"/>
                          </MeshRenderer>)",
                   R"(captureDepth="true")");
    auto& walls = camera->sceneNode().AddComponent<DepthDependentObjectsRenderer>();
    walls.layerMask = Layers::GetMask({"DepthDependentLayer"});
    // Doubling the size must change neither the colours nor the number of textures, so depth is
    // still matched to the right pixels and nothing is left over from the smaller size.
    for (const int height : {320, 640}) {
        Screen::SetWindowSize(height * 9 / 16, height);
        Step(2);
        Look();
        EXPECT_THAT(At({-3, 0, 0}), LooksLike(Color::red));
        EXPECT_THAT(At({0, 0, 0}), LooksLike(Color::white));
        EXPECT_THAT(At({3, 0, 0}), LooksLike(Color::blue));
        EXPECT_EQ(TextureCount(), 3);
    }

    // Switching the walls off detaches their camera and leaves one attached.
    walls.SetEnabled(false);
    EXPECT_EQ(manager().AttachedCameras().size(), 1u);
    manager().SetEnabled(false);
    // The walls need the manager's depth. Enabled while it is off, they switch themselves off
    // again and allocate nothing.
    walls.SetEnabled(true);
    EXPECT_FALSE(walls.enabled());
    EXPECT_EQ(TextureCount(), 0);
}

}  // namespace
}  // namespace Tav::Testing
