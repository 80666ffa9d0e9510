/*
 * Simulates a small pool and checks waves, picking, particles, caustics, reflection and
 * refraction, mostly by comparing pictures taken before and after a change. Splashes reach the
 * simulator through a mouse click, a queue, a ray or falling particles, and it works in fixed time
 * steps that frames or direct ticks drive. The surface then shows the state, so a picture has to
 * be taken after time has passed. The last test covers the matrix helpers alone.
 */
#include <fmt/format.h>

#include "engine/animation/particle_system.h"
#include "rendering/water/companions.h"
#include "rendering/water/math_routines.h"
#include "rendering/water/surface.h"
#include "support/rendering/rendering_test.h"

namespace Tav::Testing {
namespace {

using namespace Water;

// Looks straight down. Half the height is 8 and half the width about 4.5, so the whole pool, 4 to
// each side, is in view.
constexpr std::string_view kFromAbove =
    R"(position="0 20 0" rotation="90 0 0" orthographic="true" orthographicSize="8")";
// The view axis meets the water at the origin, because 7 / 10 is about tan 35.
constexpr std::string_view kFromTheShore = R"(position="0 7 -10" rotation="35 0 0")";

class WaterTest : public RenderingTest {
protected:
    /// Simulated water, 8 by 8 around the origin.
    void BuildPool(std::string_view view, std::string_view components, std::string_view content = "") {
        // The textures are registered first, since the scene built next refers to them by name.
        AddAssets(
            R"xml(<Texture name="Drop" size="32 32"><circle cx="16" cy="16" r="16" fill="radial(white, white 0)"/></Texture>
                     <Texture name="White" size="2 2"><rect width="2" height="2" fill="white"/></Texture>)xml");
        // The wave speed of 99 is above what the simulator accepts, so the pool runs at its limit.
        Build(fmt::format(R"(
            <Camera name="Eye" isMain="true" {}><MouseInteractor shape="Drop" button="0" shapeScale="0.2"/></Camera>
            <Node name="Pool" layer="Water">
              <MeshRenderer><mesh><Plane size="8 8"/></mesh><material shader="Kel/Water" _Color="0 0 1 0.3" _Reflectivity="0.6"/></MeshRenderer>
              <PickableMesh/><Simulator size="_64" waveSpeed="99" advectScale="0"/><Interactor/>{}
            </Node>{})",
                          view, components, content));
    }

    Simulator& water() const { return Find<Simulator>(); }

    /// How far from a point, along +x, the last picture differs from another.
    float ReachOfChange(const Screenshot& before, Vector3 from) {
        // Keeps the last point that differs rather than stopping at the first calm one, as there
        // are still stretches between waves. The walk ends at 3.9, just inside the pool's edge at
        // 4, and the result is 0 if nothing differs.
        float reach = 0;
        for (float x = 0; from.x + x < 3.9f; x += 0.05f) {
            const Vector3 pixel = camera->WorldToScreenPoint(from + Vector3::right * x);
            const Color was = before.At(static_cast<int>(pixel.x), static_cast<int>(pixel.y));
            if ((At(from + Vector3::right * x) - was).ToVector().magnitude() > 0.015f) reach = x;
        }
        return reach;
    }
};

TEST_F(WaterTest, ASplashTravelsOutwardAndDiesDown) {
    BuildPool(kFromAbove, R"(<Post renderCaustics="Enabled" causticsLookup="White"/><Surface/>)");
    Advance(0.2);
    Look();
    const Screenshot calm = picture;
    const Vector3 splash(-1, 0, 1);
    Click(camera->WorldToScreenPoint(splash).xy());
    Advance(0.15);
    Look();
    EXPECT_NEAR(ReachOfChange(calm, splash), 0.9f, 0.4f);
    Advance(1.4);
    Look();
    EXPECT_GT(ReachOfChange(calm, splash), 2);
    // Ticking directly lets the waves fade without drawing a frame for each tick.
    for (int i = 0; i < 150; ++i) water().Tick(4 * Simulator::TIME_STEP);
    Look();
    EXPECT_EQ(DifferencesFrom(calm), 0);
}

TEST_F(WaterTest, StepsAreFixedAndSplashesAreRationed) {
    BuildPool(kFromAbove, "<Surface/>");
    water().Tick(Simulator::TIME_STEP);
    EXPECT_EQ(water().Interpolant(), 1);
    // The 99 asked for has been lowered to this limit.
    EXPECT_FLOAT_EQ(water().waveSpeed(), 4 / 0.0666f);
    water().Tick(0.5f - Simulator::TIME_STEP);
    // The two ticks add up to 0.5 seconds, but less than half of that is simulated: a long tick is
    // cut short, so a slow frame does not cause ever more steps.
    EXPECT_NEAR(water().simulationTime(), 0.2336f, 1e-5f);

    auto& interactor = Find<Interactor>();
    for (int i = 0; i < 101; ++i) interactor.AddInteraction({});
    water().Tick(0);
    // Of 101 interactions, 70 are still waiting after one tick, so a burst is not worked off at
    // once.
    EXPECT_EQ(interactor.queuedCount(), 70);

    const int textures = TextureCount();
    water().SetEnabled(false);
    water().SetEnabled(true);
    Step();
    // The count would grow if switching the simulator off and on left its old textures behind.
    EXPECT_EQ(TextureCount(), textures);
}

TEST_F(WaterTest, RaysHitOnlyTheFrontWithinTheirLength) {
    BuildPool(kFromAbove, "<Surface/>", R"(
        <MeshRenderer name="Raft" layer="Water" position="-3 1 0" scale="2"><mesh><Plane/></mesh><PickableMesh/></MeshRenderer>)");
    Step();
    // The direction carries the length. In order, the misses fall 0.1 short, come from below, pass
    // beside the pool, meet the raft first, and exclude the water's layer. The last two rays hit.
    const struct {
        PickableMesh::Ray ray;
        bool splashes;
        LayerMask mask = LayerMask::Everything();
    } cases[] = {{{{2, 2, -2}, {0, -1.9f, 0}}, false}, {{{2, -2, -2}, {0, 4, 0}}, false},
                 {{{5, 2, 0}, {0, -4, 0}}, false},     {{{-3, 2, 0}, {0, -4, 0}}, false},
                 {{{2, 2, 0}, {0, -4, 0}}, false, 1},  {{{0, 2, 0}, {0, -4, 0}}, true},
                 {{{1, 2, -2}, {4, -8, 0}}, true}};
    PickableMesh::Intersection hit;
    for (const auto& each : cases) {
        EXPECT_EQ(water().Interact(hit, each.ray, nullptr, 1, 0, each.mask), each.splashes) << &each - cases;
    }
    // The values belong to the last ray, which gets from 2 to 0 after a quarter of its -8. That
    // puts the hit at x = 1 + 4 * 0.25 = 2 and z = -2, or (2 + 4) / 8 = 0.75 and (-2 + 4) / 8 =
    // 0.25.
    EXPECT_THAT(Vector4(hit.texcoord(), {hit.distance, hit.normal().y}),
                IsAbout(Vector4(0.75f, 0.25f, 0.25f, 1)));
}

TEST_F(WaterTest, ParticlesDieWhereTheyCrossTheWater) {
    BuildPool(kFromAbove, "<Surface/>", R"(
        <ParticleSystem name="Rain" position="0 1 0" burst="3" speed="0" velocity="0 -2 0" lifetime="9"><ParticleInteractor shape="Drop"/></ParticleSystem>)");
    // Falling 2 per second from height 1, the drops meet the water at 0.5 seconds, between the two
    // checks. With a lifetime of 9, age cannot be what removes them.
    Advance(0.4);
    EXPECT_EQ(Find<ParticleSystem>().particleCount(), 3);
    Advance(0.2);
    EXPECT_EQ(Find<ParticleSystem>().particleCount(), 0);
}

TEST_F(WaterTest, TurbulenceAndSimpleWaterKeepMoving) {
    BuildPool(kFromAbove, R"(<Turbulator seedTexture="Rendering/Ripples"/><Surface/>)");
    Look();
    Screenshot before = picture;
    Advance(1);
    Look();
    EXPECT_GT(DifferencesFrom(before), 2000);

    Build(fmt::format(R"(<Camera name="Eye" isMain="true" {}/>
        <MeshRenderer name="Bed" position="0 -1 0" material="Kel/Lit Ground" color="#864"><mesh><Plane size="30 30"/></mesh></MeshRenderer>
        <Node use="Rendering/Water" width="6" depth="6" Post.causticsLookup="White" Post.causticsScale="3"/>)",
                      kFromAbove));
    Look();
    before = picture;
    Advance(1);
    Look();
    EXPECT_GT(DifferencesFrom(before), 2000);

    before = picture;
    // Caustics now reach objects outside the water node as well, here the bed. The upper bound
    // below keeps them from changing the whole picture.
    Find<Post>().SetRenderCaustics(Post::Caustics::EnabledGlobally);
    Look();
    EXPECT_THAT(Global("causticsParams"), IsAbout(Vector4(0, 100, -0.01f, 1)));
    EXPECT_THAT(DifferencesFrom(before), testing::AllOf(testing::Gt(4000), testing::Lt(30000)));
    water().SetEnabled(false);
    // The keyword is global, so disabling the simulator has to clear it, or the bed would go on
    // using the caustics.
    EXPECT_FALSE(IsOn("CAUSTICS_TEXTURE_ON"));
}

TEST_F(WaterTest, ReflectsWhatIsAboveAndRefractsWhatIsBelow) {
    const std::string cubes =
        R"(<MeshRenderer name="Above" mesh="Cube" material="Kel/Unlit" color="red" position="2 1.5 2"/>
                                 <MeshRenderer name="Below" mesh="Cube" material="Kel/Unlit" color="0 1 0" position="-2 -1.5 2"/>)";
    BuildPool(kFromTheShore, R"(<ReflectionPlane/><Surface reflection="."/>)", cubes);
    Step();
    Look();
    // The cube at height 1.5 is mirrored to -1.5. With a reflectivity of 0.6, red gives 0.6 and
    // the blue water the other 0.4; beside it the reflection is black.
    EXPECT_THAT(At({2, -1.5f, 2}), LooksLike(Color(0.6f, 0, 0.4f)));
    EXPECT_THAT(At({-2, -1.5f, 2}), LooksLike(Color(0, 0, 0.4f)));
    EXPECT_EQ(std::ranges::count_if(picture.pixels, [](Color32 pixel) { return pixel.g > 60; }), 0)
        << "the sunken cube is cut away";

    auto& plane = Find<ReflectionPlane>();
    const int drawn = Graphics::statistics().drawCalls;
    // Asking again within the same frame returns the finished reflection, as the unchanged number
    // of draw calls shows.
    const Ptr<Texture> small = plane.GetReflectionForCamera(*camera);
    EXPECT_EQ(Graphics::statistics().drawCalls, drawn);
    plane.textureSize = Simulator::TextureSize::_512;
    EXPECT_EQ(plane.GetReflectionForCamera(*camera)->width(), 512);
    plane.textureSize = Simulator::TextureSize::_256;
    // Going back to 256 yields the very same texture, so a change of size does not discard the
    // earlier one.
    EXPECT_EQ(plane.GetReflectionForCamera(*camera), small);

    for (const std::string_view kind : {"RefractionPlane", "GrabPass"}) {
        BuildPool(kFromTheShore, fmt::format(R"(<{}/><Surface refraction="."/>)", kind), cubes);
        Step();
        Look();
        // The water's alpha is 0.3, so 0.7 of the green cube shows through and blue adds 0.3.
        EXPECT_THAT(At({-2, -1.5f, 2}), LooksLike(Color(0, 0.7f, 0.3f))) << kind;
    }
}

TEST(MathRoutinesTest, TakeAPoseApartAgain) {
    const Quaternion turn = Quaternion::Euler(20, 50, -30);
    Matrix4x4 pose;
    MATH::TRS(pose, {1, 2, 3}, turn);
    // The result is written over one of the factors, so the multiplication must not read a value
    // it has already replaced. Moving up by one turns the 2 into 3.
    MATH::MUL_3x4(pose, Matrix4x4::Translate(Vector3::up), pose);
    Quaternion rotation;
    Vector3 translation;
    MATH::XTR(rotation, pose);
    MATH::XTR(translation, pose);
    // A quaternion and its negative are the same rotation, but the negative would give -1 here, so
    // the sign has to match too.
    EXPECT_NEAR(Quaternion::Dot(rotation, turn), 1, 1e-6f);
    EXPECT_EQ(translation, Vector3(1, 3, 3));
}

}  // namespace
}  // namespace Tav::Testing
