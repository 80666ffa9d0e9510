/*
 * Renders a yard with one floating slab and checks that its shadow lies where the geometry puts
 * it, for each shadow technique and as casters, trackers and the window change. Other tests
 * compare triangle counts and pixels to show which casters may be left out of the map, read the
 * warnings given when a feature is dropped, and check the fitting of the shadow camera as pure
 * matrices. Blob shadows are tested with the light switched off. Most tests build the yard, take a
 * frame and sample the ground, so a change counts only once another frame has been taken.
 */
#include <fmt/format.h>

#include "engine/system/screen.h"
#include "rendering/shadows/shadow_blob_manager.h"
#include "rendering/shadows/shadow_trackers.h"
#include "support/rendering/rendering_test.h"

namespace Tav::Testing {
namespace {

using OrthographicShadowMap::BoundsBox;
using OrthographicShadowMap::BoundsPoints;
using testing::ElementsAre;
using testing::HasSubstr;

// Holds the yard shared by most tests. At 45 degrees a shadow is shifted toward +x by the caster's
// height, so the slab at x = -1 and height 3 darkens the ground around x = 2.
class ShadowsTest : public RenderingTest {
protected:
    /// A slab floats 3 above white ground, and the light falls at 45 degrees toward +x.
    void BuildYard(const std::string& lightFields, const std::string& cameraFields = R"(orthographic="true")",
                   const std::string& more = "") {
        // The light fields override the node "Rays" inside the prefab. Empty camera fields leave
        // out the orthographic attribute. The view axis meets the ground near the origin, as 20.5
        // / 14.3 is about tan 55.
        Build(fmt::format(R"(
            <Node use="Rendering/Sun" angles="45 90 0" min="-9 -1 -9" max="9 5 9" size="_256"><Override path="Rays" {}/></Node>
            <PostProcessConfiguration name="Look"/>
            <Camera name="Eye" isMain="true" position="0 20.5 -14.3" rotation="55 0 0" orthographicSize="12" farClipPlane="60" {}>
              <PostProcessManager composeShader="Lumetra/Post Effect/Compose"/>
            </Camera>
            <MeshRenderer name="Ground" material="Kel/Lit Ground"><mesh><Plane size="30 40" gloss="0"/></mesh></MeshRenderer>
            <MeshRenderer name="Slab" position="-1 3 0" color="#e55"><mesh><Box size="2 0.2 2"/></mesh></MeshRenderer>{})",
                          lightFields, cameraFields, more));
    }

    // Expects the shadow of a slab 2 wide, which reaches 1 from its middle: 0.6 is inside and 1.5
    // outside, with a margin for blurred edges. Brightness is judged relative to open ground at z
    // = -6, so that point must stay unshadowed.
    void ExpectShadowAt(Vector3 middle) {
        const float lit = BrightnessAt({0, 0, -6});
        EXPECT_GT(lit, 0.8f);
        for (const Vector3 offset : {Vector3::right, Vector3::left, Vector3::forward, Vector3::back}) {
            EXPECT_LT(BrightnessAt(middle + offset * 0.6f), 0.75f * lit);
            EXPECT_NEAR(BrightnessAt(middle + offset * 1.5f), lit, 0.02f);
        }
    }

    ShadowLight& light() const { return Find<ShadowLight>(); }
    // The projection stands on the left, because points are multiplied as columns: world to camera
    // first, then camera to clip space.
    static Matrix4x4 WorldToClip(const Camera& camera) {
        return camera.projectionMatrix() * camera.worldToCameraMatrix();
    }
};

TEST_F(ShadowsTest, EveryTechniqueDrawsTheShadowWhereTheGeometrySays) {
    const struct {
        const char* light;
        const char* keyword;
        const char* camera = R"(orthographic="true")";
        bool hasDepthTextures = true;
    } cases[] = {
        {R"(shadows="Hard")", "PLAIN"},
        {R"(shadows="Soft")", "PLAIN"},
        {R"(shadows="Softer" shadowMapSize="_512")", "PLAIN"},
        {R"(cullingMask="Nothing" staticsCullingMask="Default")", "PLAIN_WITH_STATICS"},
        {R"(shadows="Hard" shadowMapProjection="ViewDependent" shadowMapSize="_1024")", "PLAIN", ""},
        {R"(shadows="Hard" shadowMapTechnique="Depth")", "TRUE_DEPTH"},
        {R"(shadows="Hard" shadowMapTechnique="Depth")", "ENCODED_DEPTH", "", false},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.light);
        // Set before the yard is built, so that the new light finds the capability as the case
        // wants it.
        Graphics::capabilities().depthTextures = each.hasDepthTextures;
        BuildYard(each.light, each.camera);
        Look();
        EXPECT_TRUE(IsOn(std::string("SHADOW_MAP_TECHNIQUE_") + each.keyword));
        ExpectShadowAt({2, 0, 0});
        // This point is the slab's top face, 3 + 0.1 high. Its red stays bright unless the slab
        // darkens itself through its own entry in the map.
        EXPECT_GT(At({-1, 3.1f, 0}).r, 0.8f) << "a caster must not shadow itself";
    }
    // Destroying the whole scene has to free the textures and also reset the global keyword, which
    // would otherwise outlive the light.
    DestroyImmediate(scene);
    EXPECT_EQ(TextureCount(), 0);
    EXPECT_TRUE(IsOn("SHADOW_MAP_OFF"));
}

TEST_F(ShadowsTest, FollowsCastersTrackersAndTheWindow) {
    BuildYard(R"(shadowColor="1 0.5 0" shadowStrength="0.25")");
    Step();
    // The last component is 1 - 0.25 = 0.75, the light left in shadow.
    EXPECT_THAT(Global("_GlobalShadowColorAndStrength"), IsAbout(Vector4(0.5f, 0.25f, 0, 0.75f)));
    light().SetShadowStrength(1);
    NodeNamed("Slab").transform().SetPosition({-1, 3, 4});
    // The slab moves and the window changes size together; the shadow must follow the first and
    // survive the second.
    Screen::SetWindowSize(360, 640);
    Step(2);
    Look();
    ExpectShadowAt({2, 0, 4});

    // Without a point of interest the tracker has no box to offer, so the light switches shadows
    // off instead of keeping an old map.
    Find<ShadowTrackerPointOfInterest>().SetPointOfInterest(nullptr);
    Look();
    EXPECT_TRUE(IsOn("SHADOW_MAP_OFF"));
    EXPECT_GT(BrightnessAt({2, 0, 4}), 0.8f);

    auto& tracker = scene->AddComponent<ShadowTrackerRendererBounds>();
    tracker.AddRoot(&NodeNamed("Slab").transform());
    // The light now takes its box from the slab's bounds, which brings the shadow back without a
    // point of interest.
    light().SetShadowTracker(&tracker);
    Look();
    ExpectShadowAt({2, 0, 4});
    // With the last tracked object gone, the bounds are empty and shadows go off. Losing the
    // tracker itself goes further and disables the light.
    DestroyImmediate(&NodeNamed("Slab"));
    Step();
    EXPECT_TRUE(IsOn("SHADOW_MAP_OFF"));
    DestroyImmediate(&tracker);
    EXPECT_FALSE(light().enabled());
}

TEST_F(ShadowsTest, TheMapLeavesOutOnlyCastersWhoseShadowFallsOutOfView) {
    // The view is 5.6 wide, and its receivers are taken to lie as high as the box, 5. Both slabs lie out of
    // view and in the box; only the shadow of the one above falls where a receiver in view could read it.
    const std::string slabs = R"(
        <MeshRenderer name="Above" position="-5 4.5 2"><mesh><Box size="2 0.2 2"/></mesh></MeshRenderer>
        <MeshRenderer name="Aside" position="-7.5 0.5 0"><mesh><Box size="2 0.2 2"/></mesh></MeshRenderer>)";
    for (const char* shadows : {"Hard", "Softer"}) {
        SCOPED_TRACE(shadows);
        const std::string fields = fmt::format(R"(shadows="{}")", shadows);
        // Builds the yard anew for each call and returns the triangles of one frame, so two calls
        // differ just by the slabs passed in.
        const auto look = [&](const std::string& more) {
            BuildYard(fields, R"(orthographic="true")", more);
            camera->orthographicSize = 5;
            NodeNamed("Slab").transform().SetPosition({-3, 3, -3});
            Look();
            return Graphics::statistics().triangles;
        };
        const int triangles = look("");
        // The slab lies outside the view, so the camera does not draw it. Its triangles can be
        // counted just once, in the shadow map.
        EXPECT_EQ(look(slabs),
                  triangles + NodeNamed("Above").GetComponent<MeshRenderer>()->sharedMesh->indexCount() / 3)
            << "only the slab above is drawn, and once";
        const float lit = BrightnessAt({2, 0, 4});
        EXPECT_GT(lit, 0.8f);
        // The yard's own slab at (-3, 3, -3) casts its shadow at x = 0. The one above, at x = -5
        // and height 4.5, casts it at x = -0.5 and z = 2.
        EXPECT_LT(BrightnessAt({0, 0, -3}), 0.75f * lit);
        EXPECT_LT(BrightnessAt({-0.5f, 0, 2}), 0.75f * lit);
    }
}

TEST_F(ShadowsTest, LeavingCastersOutChangesNoPixel) {
    // A slab comes in from the left of a narrow view, its shadow ahead of it and blurred or not, until the
    // shadow's edge reaches the view; the box's floor is the ground's, so only the spread keeps it drawn.
    // Seen from a camera that covers everything, the map leaves nothing out.
    for (const char* shadows : {"Hard", "Soft", "Softer"}) {
        SCOPED_TRACE(shadows);
        BuildYard(
            fmt::format(R"(shadows="{}")", shadows), R"(orthographic="true")",
            R"(<MeshRenderer name="Coming" position="-9 2 0"><mesh><Box size="2 0.2 2"/></mesh></MeshRenderer>
                     <Camera name="Everything" enabled="false" orthographic="true" orthographicSize="60" farClipPlane="200"/>)");
        Find<ShadowTrackerPointOfInterest>().SetBoundsMin({-9, 0, -9});
        camera->orthographicSize = 5;
        Camera& everything = *NodeNamed("Everything").GetComponent<Camera>();
        everything.transform().SetPositionAndRotation(camera->transform().position(),
                                                      camera->transform().rotation());
        // Takes one coarse step from -9 to -7, then steps of 0.1. The shadow's front edge is at x
        // + 3, so it meets the view's left edge, about -2.8, near x = -5.8, inside the finely
        // stepped part.
        for (int tenths = -90; tenths <= -55; tenths += tenths < -70 ? 20 : 1) {
            const float x = static_cast<float>(tenths) / 10;
            SCOPED_TRACE(x);
            NodeNamed("Coming").transform().SetPosition({x, 2, 0});
            // With no view camera set, this frame leaves casters out. The second frame, fitted to
            // the wide camera, is the reference.
            light().SetViewCamera(nullptr);
            Look();
            const Screenshot culled = picture;
            const int drawn = Graphics::statistics().triangles;
            light().SetViewCamera(&everything);
            Look();
            // Pixels are compared for exact equality; the count in the message covers visible
            // differences and may be 0 even when this fails.
            EXPECT_TRUE(picture.pixels == culled.pixels)
                << DifferencesFrom(culled) << " pixels differ visibly";
            if (tenths == -90)
                EXPECT_LT(drawn, Graphics::statistics().triangles) << "the slab far out is left out";
        }
    }
}

TEST_F(ShadowsTest, SaysWhatItGivesUp) {
    BuildYard(R"(shadowMapTechnique="Depth" staticsCullingMask="UI")");
    Step(3);
    // Three steps, yet each warning comes once: it must not repeat with every frame.
    EXPECT_THAT(TakeWarnings(),
                ElementsAre("ShadowLight[Rays]: soft shadows not supported (yet) for this technique.",
                            HasSubstr("disabling statics")));

    // Refuses textures 128 wide. The light's 256 map can still be made, but a smaller helper
    // texture cannot, so the shadow stays and a warning is given.
    Graphics::capabilities().allowRenderTexture = [](const RenderTextureDescriptor& texture) {
        return texture.width != 128;
    };
    BuildYard("");
    Step(2);
    Look();
    ExpectShadowAt({2, 0, 0});
    EXPECT_THAT(TakeWarnings(), ElementsAre(HasSubstr("Failed to create H shadowmap")));

    // Now the map itself has the refused width. There is nothing left to fall back on, so the
    // light disables itself and reports errors.
    light().SetShadowMapSize(ShadowLight::ShadowMapSize::_128);
    Step(2);
    EXPECT_FALSE(light().enabled());
    EXPECT_THAT(TakeErrors(),
                ElementsAre(HasSubstr("Failed to create shadowmap."), HasSubstr("failed to (re)create")));
}

TEST_F(ShadowsTest, FittingFillsTheMapWithTheBox) {
    Build(R"(<Camera name="Eye" isMain="true" position="0 5 -20" farClipPlane="30"/><Camera name="Map"/>
             <Node name="Light" position="7 9 -3" rotation="90 0 0"/>)");
    Camera& map = *NodeNamed("Map").GetComponent<Camera>();
    Transform& sun = NodeNamed("Light").transform();
    // In clip space the box must span -1 to 1 on every axis. The sum of both corner distances is
    // near 0 only if nothing sticks out and no room is wasted.
    const auto expectFilled = [&](const BoundsBox& box) {
        const BoundsBox inMap = BoundsPoints(box).Transform(WorldToClip(map)).ToAABB();
        EXPECT_LT(Vector3::Distance(inMap.min, -Vector3::one) + Vector3::Distance(inMap.max, Vector3::one),
                  1e-3f);
    };

    BoundsBox box{{-2, 0, -2}, {2, 1, 2}};
    OrthographicShadowMap::UpdateShadowCamera(sun, map, box);
    const Matrix4x4 projection = map.projectionMatrix();
    // Each scale is 2 divided by the box's extent: 2 / 4 for both sides and 2 / 1 for the depth
    // along the downward light.
    EXPECT_THAT(Vector4(projection[0][0], projection[1][1], projection[2][2], projection[3][3]),
                IsAbout(Vector4(0.5f, 0.5f, 2, 1)));
    expectFilled(box);

    box = {{-90, 0, -15}, {90, 1, 50}};
    LightSpacePerspectiveShadowMap::UpdateShadowCamera(*camera, sun, map, box);
    // The box is passed by reference and cut down to the view. The camera at z = -20 sees 30 far,
    // so 50 becomes 10, and the sides shrink evenly to less than 10.
    EXPECT_NEAR(box.max.z, 10, 0.01f);
    EXPECT_NEAR(box.min.x, -box.max.x, 0.01f);
    EXPECT_LT(box.max.x, 10);
    expectFilled(box);
    // The box now runs from z = -15 to 10 with its middle at -2.5. A plain projection would put
    // that at 0; above 0.3, the nearer half fills more than 65 percent of the map.
    EXPECT_GT(WorldToClip(map).MultiplyPoint({0, 0, -2.5f}).y, 0.3f)
        << "the nearer half gets most of the map";

    // This box lies wholly beyond the view's end at 10. The last row 0, 0, 0, 1 means a projection
    // without perspective.
    box = {{0, 0, 40}, {1, 1, 50}};
    LightSpacePerspectiveShadowMap::UpdateShadowCamera(*camera, sun, map, box);
    EXPECT_EQ(map.projectionMatrix().GetRow(3), Vector4(0, 0, 0, 1));

    for (const Vector3 rays : {Vector3::forward, Vector3::down}) {
        sun.SetForward(rays);
        // The box has no height or depth, and the light runs along the view or straight down.
        // Dividing by such an extent or normalising a zero vector would show as infinity or NaN in
        // a row's magnitude.
        box = {{-1, 0, 0}, {1, 0, 0}};
        LightSpacePerspectiveShadowMap::UpdateShadowCamera(*camera, sun, map, box);
        for (int row = 0; row < 4; ++row)
            EXPECT_TRUE(std::isfinite(WorldToClip(map).GetRow(row).magnitude()));
    }
}

TEST_F(ShadowsTest, TheCameraTrackerCoversASliceOfTheView) {
    Build(R"(<Camera name="Eye" isMain="true" orthographic="true" orthographicSize="16">
               <ShadowTrackerCamera nearDistance="10" farDistance="20" oversizePercent="50"/><ShadowLight/>
             </Camera>)");
    Step();
    auto& tracker = Find<ShadowTrackerCamera>();
    // Half of the size is added in all, a quarter per side: half width 9 * 1.25 = 11.25, half
    // height 16 * 1.25 = 20, and depth 15 + 5 * 1.25 = 21.25 for the slice from 10 to 20.
    EXPECT_THAT(Vector4(tracker.worldBox().max), IsAbout(Vector4(11.25f, 20, 21.25f, 0)));
    // The tracker works with its own distances and must leave the camera's far plane alone.
    EXPECT_EQ(camera->farClipPlane, 1000);
    // The far distance is kept 0.01 beyond the near one, so 0.5 becomes 10.01. The near distance
    // in turn cannot drop below 0.01.
    tracker.SetFarDistance(0.5f);
    EXPECT_FLOAT_EQ(tracker.farDistance(), 10.01f);
    tracker.SetNearDistance(0);
    EXPECT_EQ(tracker.nearDistance(), 0.01f);
}

TEST_F(ShadowsTest, BlobsLieUnderTheirCastersAndFadeWithHeight) {
    struct Caster : IShadowBlobCaster {
        Vector3 at{2, 0.1f, 0};

        float GetShadowBlobMaxDistance() const override { return 4; }
        void GetShadowBlobPositionAndSize(Vector3& position, float& size) const override {
            position = at;
            size = 1.4f;
        }
    } caster;
    // The light is off, so any darkening below comes from the blobs.
    BuildYard(R"(enabled="false")");
    // The collider's top is at -1 + 1 = 0, level with the visible ground, which has no collider of
    // its own.
    SpawnXml(R"(<BoxCollider center="0 -1 0" size="20 2 20"/>)");
    // The same caster is listed twice. Counted twice it would darken the ground too much, and a
    // single removal would leave a blob behind.
    IShadowBlobCaster* const casters[] = {&caster, &caster};
    auto& blobs = ShadowBlobManager::Get(LayerMask::Everything(), casters);
    Look();
    ExpectShadowAt({2, 0, 0});
    caster.at.y = 2;
    Look();
    // Height 2 is half of the maximum distance 4, so the shadow has half its strength and the
    // ground keeps half its light.
    EXPECT_NEAR(BrightnessAt({2, 0, 0}), BrightnessAt({0, 0, -6}) / 2, 0.05f);
    blobs.RemoveCaster(&caster);
    Look();
    EXPECT_GT(BrightnessAt({2, 0, 0}), 0.8f);
}

}  // namespace
}  // namespace Tav::Testing
