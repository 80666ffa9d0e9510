/*
 * Builds small scenes from XML, renders them and compares pixels, shader globals and component
 * state with values worked out by hand. It covers lighting, fog, glows, outlines, a starfield,
 * mesh welding and layer changes, besides a container that fills gaps from its end. Components are
 * changed between frames, and a new frame is taken before the picture is read again, since a
 * picture shows just the state at its own frame. Several tests end by switching the effect off and
 * checking that nothing of it remains.
 */
#include <fmt/format.h>

#include "engine/animation/animation.h"
#include "engine/system/time.h"
#include "rendering/scene_effects/generate_starfield.h"
#include "rendering/scene_effects/outline_glow.h"
#include "rendering/scene_effects/scene_behaviours.h"
#include "rendering/scene_effects/shader_settings.h"
#include "rendering/scene_effects/volumetric_glow.h"
#include "rendering/water/object_registry.h"
#include "support/rendering/rendering_test.h"

namespace Tav::Testing {
namespace {

using SceneEffectsTest = RenderingTest;

TEST(ObjectRegistryTest, RemovingMovesTheLastIntoTheGap) {
    int a = 1, b = 2, c = 3;
    ObjectRegistry<int> registry;
    for (int* each : {&a, &b, &c}) registry.Add(each);
    EXPECT_FALSE(registry.Add(&b));
    EXPECT_TRUE(registry.Remove(&a));
    EXPECT_FALSE(registry.Remove(&a));
    // Removing a from a, b, c moves c into index 0 and leaves c, b. Order is therefore not kept,
    // and an index is valid only until the next removal.
    EXPECT_EQ(registry[0], c);
    EXPECT_TRUE(registry.Remove(&c));
    EXPECT_EQ(registry.Count(), 1);
    EXPECT_EQ(registry[0], b);
}

TEST_F(SceneEffectsTest, ModelsAreLitByTheScenesGlobals) {
    BuildProcessed("", R"(
        <GlobalShaderSettings name="Lighting" directionalLightTransform0="." ambientLightColor="0 0 0.25" ambientLightIntensity="3"
                              lightprobeIntensity="0" directionalLightColor="red" directionalLightDiffuseIntensity0="0.5"/>
        <MeshRenderer name="Wall"><mesh gloss="0" shade="0"><Box size="4"/></mesh></MeshRenderer>)");
    Look();
    // Red comes from the directional light, 1 * 0.5. Blue comes from the ambient light, 0.25 * 2,
    // because the intensity of 3 is held to 2.
    EXPECT_THAT(At({}), LooksLike(Color(0.5f, 0, 0.5f)));
    EXPECT_THAT(Global("_AmbientLightColor"), IsAbout(Vector4(0, 0, 0.5f, 2)));
    EXPECT_THAT(Global("_GlobalIntensities"), IsAbout(Vector4(2, 0, 0.5f, 1)));

    auto& lighting = Find<GlobalShaderSettings>();
    // Turned by 60 degrees, the light adds cos 60 = 0.5 of its former share, so red falls from 0.5
    // to 0.25 while the ambient blue stays.
    lighting.transform().SetEulerAngles({0, 60, 0});
    Look();
    EXPECT_THAT(At({}), LooksLike(Color(0.25f, 0, 0.5f)));

    // The global is wiped by hand so that a renewed upload would show. The intensity set next is
    // the 2 already in force, whereas losing the transform is a real change and sends the fallback
    // direction.
    Shader::globals().SetVector("_GlobalIntensities", {});
    lighting.SetAmbientLightIntensity(2);
    lighting.SetDirectionalLightTransform0(nullptr);
    Step();
    EXPECT_EQ(Global("_GlobalIntensities"), Vector4::zero) << "nothing changed, so nothing is sent";
    EXPECT_EQ(Global("_DirectionalLightDir0"), Vector4(0, 1, 0, 0));
}

TEST_F(SceneEffectsTest, FogThickensWithDistanceAndTheGradientThinsWithHeight) {
    // The square is 20 from the camera. Linear gives (20 - 5) / 20 = 0.75, exponential 1 - e^-0.4
    // = 0.33, and squared 1 - e^-0.16 = 0.148. The gradient multiplies the linear 0.75 by 0.5, as
    // height 0 is midway between -5 and 5.
    const std::pair<const char*, float> modes[] = {{"Linear", 0.75f},
                                                   {"Exponential", 0.33f},
                                                   {"ExponentialSquared", 0.148f},
                                                   {"LinearGradient", 0.375f},
                                                   {"Off", 0}};
    for (const auto& [mode, fog] : modes) {
        BuildProcessed("", Square("Far", "0 0 10", "4", "black") + fmt::format(R"(
            <FogShaderSettings mode="{}" fogColor="white" density="0.02" rangeStart="5" rangeEnd="25" vRangeStart="-5" vRangeEnd="5"/>)",
                                                                               mode));
        Look();
        // White fog over a black square makes the brightness equal to the amount of fog.
        EXPECT_NEAR(BrightnessAt({}), fog, 0.015f) << mode;
    }
    // These are two linear ramps, each a scale and an offset: distance * 0.05 - 0.25 and height *
    // -0.1 + 0.5. At distance 20 and height 0 they give 0.75 and 0.5.
    EXPECT_THAT(Global("_FogGradientParams"), IsAbout(Vector4(0.05f, -0.25f, -0.1f, 0.5f)));
}

TEST_F(SceneEffectsTest, GlowsReachBeyondTheirRectangleByTheirSize) {
    // Each kind is pasted right behind the opening bracket, which lets the third entry bring an
    // attribute along.
    for (const auto* kind : {"StaticVolumetricGlow", "DynamicVolumetricGlow",
                             R"(DynamicVolumetricGlow restrictToGlowPlane="false")"}) {
        SCOPED_TRACE(kind);
        BuildProcessed(
            "",
            fmt::format(
                R"(<{} name="Glow" rotation="0 90 90" scale="4 9 2" glowSize="2" innerColor="red" outerColor="red 0"/>)",
                kind));
        Look();
        // The rotation puts the scale of 4 upright, 2 across and 9 along the view. The rectangle
        // therefore reaches 1 sideways and 2 up, and this point is just inside its corner, at full
        // colour.
        EXPECT_THAT(At({0.9f, 1.9f, 0}), LooksLike(Color::red));
        // The glow fades over 2 units, sideways from 1 to 3 and upward from 2 to 4, so 2 and 3 lie
        // halfway. Times 1.6 they become 3.2 and 4.8, past the end.
        for (const Vector3 halfway :
             {Vector3(2, 0, 0), Vector3(-2, 0, 0), Vector3(0, 3, 0), Vector3(0, -3, 0)}) {
            EXPECT_NEAR(At(halfway).r, 0.5f, 0.05f);
            EXPECT_EQ(At(halfway * 1.6f).r, 0);
        }

        // Only the band of this turned glow is still in view.
        NodeNamed("Glow").transform().SetPosition({0, 10.5f, 0});
        // The lower edge is now at 10.5 - 2 = 8.5 and the glow ends at 6.5, so 7.9 is still well
        // inside the band. White brings in green, which the red glow lacked.
        Find<VolumetricGlow>().SetInnerColor(Color::white);
        Look();
        EXPECT_GT(At({0, 7.9f, 0}).g, 0.4f);
    }
}

TEST_F(SceneEffectsTest, StaticGlowsShareOneMeshAndReuseSlots) {
    Build(R"(<Repeat count="4"><StaticVolumetricGlow name="Glow$i" enabled="false"/></Repeat>)");
    const auto glows = scene->GetComponentsInChildren<StaticVolumetricGlow>();
    for (const int i : {0, 1, 2}) glows[i]->SetEnabled(true);
    glows[1]->SetEnabled(false);
    // Each glow takes 16 vertices and 54 indices, which is 18 triangles. A disabled glow gives up
    // its indices at once.
    EXPECT_EQ(StaticVolumetricGlow::batch()->sharedMesh->indexCount(), 2 * 54);
    glows[3]->SetEnabled(true);
    EXPECT_EQ(glows[3]->slot(), 1);
    // The fourth glow took the slot freed by the second, so there is room for three and not four.
    EXPECT_EQ(StaticVolumetricGlow::batch()->sharedMesh->vertexCount(), 3 * 16);

    for (StaticVolumetricGlow* glow : glows) glow->SetEnabled(false);
    // The shared batch goes away with its last glow, and the next one to be enabled starts again
    // at slot 0.
    EXPECT_EQ(StaticVolumetricGlow::batch(), nullptr);
    glows[2]->SetEnabled(true);
    EXPECT_EQ(glows[2]->slot(), 0);
}

TEST_F(SceneEffectsTest, AnOutlinePulsesInRealTimeAndLeavesNoTrace) {
    BuildProcessed("", R"(
        <MeshRenderer name="Ball" color="#48f"><mesh><Sphere radius="2"/></mesh>
          <OutlineGlow use="Rendering/Outline" TargetRenderers="." enabled="false" GlowPeriod="1" GlowThickness="1" GlowColorMin="red"
                       GlowColorMax="blue" InnerGlowThickness="0.4" InnerGlowColorMin="white"/>
        </MeshRenderer>)");
    Look();
    const Screenshot plain = picture;
    const Color ball = At({});
    auto& outline = Find<OutlineGlow>();
    outline.SetEnabled(true);
    // With the time scale at 0, game time stands still, so a pulse that relied on it would stay
    // red.
    Time::SetTimeScale(0);
    for (const Color expected : {Color::red, Color::blue, Color::red}) {
        Look();
        EXPECT_EQ(At({}), ball);
        // The ball ends at 2, the inner glow at 2.4 and the outer one at 3. The two samples fall
        // in one band each.
        EXPECT_THAT(At({2.2f, 0, 0}), LooksLike(Color::white));
        EXPECT_THAT(At({2.7f, 0, 0}), LooksLike(expected));
        Step(60);
    }
    // A null renderer in the list must not upset the clean-up that follows.
    outline.AddRenderer(nullptr);
    outline.SetEnabled(false);
    Look();
    EXPECT_EQ(DifferencesFrom(plain), 0);
}

TEST_F(SceneEffectsTest, TheStarfieldIsRenderedOnceAndFreedWhenDisabled) {
    Build(R"(<Camera name="Eye" isMain="true" cullingMask="Default" rotation="-20 40 0"/>
             <MeshRenderer name="Sky" mesh="Cube" scale="50"><material shader="Kel/Sky Cube"/>
               <GenerateStarfield starfield="Kel/Starfield" cullingMask="Water, UI" nearClipPlane="0.001"/>
             </MeshRenderer>)");
    Look();
    const auto stars = std::ranges::count_if(picture.pixels, [](Color32 pixel) { return pixel.g > 120; });
    EXPECT_THAT(stars, testing::AllOf(testing::Gt(50), testing::Lt(3000)));
    // The last frame draws nothing but the sky cube. The stars come from its texture and are not
    // rendered again.
    EXPECT_EQ(Graphics::statistics().drawCalls, 1);
    auto& field = Find<GenerateStarfield>();
    // The 0.001 from the XML is raised to 0.01.
    EXPECT_EQ(field.nearClipPlane, 0.01f);
    field.cubemapSize = GenerateStarfield::FaceSize::_32;
    field.Capture(63);
    EXPECT_EQ(Find<MeshRenderer>().sharedMaterial()->GetTexture("_BgTex")->width(), 32);
    field.SetEnabled(false);
    EXPECT_EQ(TextureCount(), 0);
}

TEST_F(SceneEffectsTest, WeldingAveragesTheNormalsOfACorner) {
    Build(R"(<MeshRenderer name="Box" mesh="Cube"><PrepareMesh/></MeshRenderer>)");
    Step();
    const MeshData& welded = Find<MeshRenderer>().sharedMesh->data();
    // On a cube around the origin, the average of a corner's three face normals points from the
    // centre to that corner, so the normalised position is the expected normal.
    for (size_t i = 0; i < welded.vertices.size(); ++i)
        EXPECT_THAT(Vector4(welded.normals[i]), IsAbout(Vector4(welded.vertices[i].normalized())));
    // Welding must work on a copy: the built-in cube is shared and has to keep its own face
    // normals.
    EXPECT_EQ(Mesh::cube()->data().normals[0].sqrMagnitude(), 1);
    EXPECT_FALSE(NodeNamed("Box").activeSelf());
}

TEST_F(SceneEffectsTest, ChangedLayersArePutBackAndClipsStartPartWayIn) {
    Build(R"(<ChangeObjectLayerOnEnable NewLayer="7" TargetObjects="First"/>
             <MeshRenderer name="First" layer="UI"/><MeshRenderer name="Second" layer="Water"/>
             <Animation name="Mover"><clip><Track field="position.x" keys="0: 0, 2: 8"/></clip><AnimationRandomeFrame startTime="0.25"/></Animation>)");
    auto& change = Find<ChangeObjectLayerOnEnable>();
    change.AddLayerObject(NodeNamed("Second"));
    // The same object is added twice. If the second call stored a layer of its own, that could
    // already be 7, and disabling would not bring back Water.
    change.AddLayerObject(NodeNamed("Second"));
    EXPECT_EQ(NodeNamed("First").layer(), 7);
    change.SetEnabled(false);
    EXPECT_EQ(NodeNamed("Second").layer(), Layers::Water);
    // Removed while the component is disabled, the first object keeps its own layer when it is
    // enabled again.
    change.RemoveLayerObject(NodeNamed("First"));
    change.SetEnabled(true);
    EXPECT_EQ(NodeNamed("First").layer(), Layers::UI);
    EXPECT_EQ(NodeNamed("Second").layer(), 7);

    Step();
    // The start time is a fraction of the clip: 0.25 of 2 seconds is 0.5 seconds, where the track
    // from 0 to 8 has reached 2. The tolerance leaves room for the step itself.
    EXPECT_NEAR(NodeNamed("Mover").transform().position().x, 2, 0.1f);
}

}  // namespace
}  // namespace Tav::Testing
