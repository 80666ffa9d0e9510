/*
 * Builds meshes from short XML shapes and checks their geometry against values worked out by hand.
 * Build wraps the shapes in a model asset and loads it, so parsing and mesh building are tested
 * together, and Volume boils the result down to one number. Faulty shapes take the same path and
 * must throw.
 */
#include <fmt/format.h>

#include "engine/graphics/mesh.h"
#include "engine/resources/resources.h"
#include "support/engine/engine_test.h"

namespace Tav::Testing {
namespace {

class ModelTest : public EngineTest {
protected:
    Ptr<Mesh> Build(const std::string& shapes) {
        // Each build in a test gets a name of its own: Model1, Model2 and so on.
        const std::string name = fmt::format("Model{}", ++count_);
        AddAssets(fmt::format(R"(<Model name="{}">{}</Model>)", name, shapes));
        return Resources::Load<Mesh>(name);
    }

    /// Right only for a closed surface whose triangles all face outward.
    static float Volume(const MeshData& mesh, Vector3 origin) {
        float volume = 0;
        for (size_t i = 0; i < mesh.triangles.size(); i += 3) {
            const auto corner = [&](size_t k) { return mesh.vertices[mesh.triangles[i + k]] - origin; };
            // Signed volume of the tetrahedron from the origin to the triangle: corners (1,0,0),
            // (0,1,0), (0,0,1) give 1/6, and swapping two of them gives -1/6.
            volume += Vector3::Dot(corner(0), Vector3::Cross(corner(1), corner(2))) / 6;
        }
        return volume;
    }

private:
    int count_ = 0;
};

TEST_F(ModelTest, SolidsAreClosedFaceOutwardAndHaveTheirSize) {
    constexpr float kPi = Mathf::PI;
    // The rounded box is 1 long with a 2 x 3 section and corners of radius 1: 6 - (4 - pi) = 2 +
    // pi. The torus tube has eight sides, a section of area 2.828, carried round a circle of
    // length 4 * pi.
    const struct {
        const char* shape;
        Vector3 size;
        float volume;
    } cases[] = {
        {R"(<Box size="1 2 3"/>)", {1, 2, 3}, 5.93f},
        {R"(<Box size="1 2 3" axis="x" corner="1" segments="12" bevel="0.02"/>)", {1, 2, 3}, 2 + kPi},
        {R"(<Box size="2" bevel="0" taper="0.5 1" shear="0 1"/>)", {2, 2, 3}, 6},
        {R"(<Box size="2" bevel="0" nose="0 1" scale="-1 1 1"/>)", {2, 2, 2}, 4},
        {R"(<Wedge size="1 2 3" bevel="0"/>)", {1, 2, 3}, 3},
        {R"(<Extrude outline="0 0, 0 2, 1 2, 1 1, 3 1, 3 0" depth="1" axis="z" bevel="0.03"/>)",
         {3, 2, 1},
         4},
        {R"(<Extrude outline="1 0, 1 2, 0 3" symmetric="true" depth="1" axis="x" bevel="0"/>)", {1, 3, 2}, 5},
        {R"(<Cylinder radius="1" height="3" axis="z" sides="64" bevel="0.02"/>)", {2, 2, 3}, 3 * kPi},
        {R"(<Cylinder radius="2" hole="1" height="1" arc="180" sides="64" bevel="0.02"/>)",
         {4, 1, 2},
         1.5f * kPi},
        {R"(<Cylinder radius="1" height="1" sides="4" bevel="0"/>)", {2, 1, 2}, 2},
        {R"(<Cone radius="1" height="3" sides="64" bevel="0"/>)", {2, 3, 2}, kPi},
        {R"(<Sphere radius="1" sides="64"/>)", {2, 2, 2}, 4 * kPi / 3},
        {R"(<Dome radius="1" height="3" sides="64"/>)", {2, 3, 2}, 2 * kPi},
        {R"(<Capsule radius="1" height="4" sides="64"/>)", {2, 4, 2}, 10 * kPi / 3},
        {R"(<Torus radius="2" thickness="2" sides="64"/>)", {6, 2, 6}, 4 * kPi * 2.828f},
        {R"(<Lathe profile="1 2, 1 1, 2 1, 2 0" sides="64" bevel="0"/>)", {4, 2, 4}, 5 * kPi},
        {R"(<Tube path="0 0 0, 0 4 0, 4 4 0" radius="1" sides="64"/>)", {5, 5, 2}, 8 * kPi},
    };
    for (const auto& [shape, size, volume] : cases) {
        const Ptr<Mesh> mesh = Build(shape);
        EXPECT_LT(Vector3::Distance(mesh->bounds().size(), size), 0.02f) << shape;
        // Another origin leaves the sum unchanged for a closed surface but shifts it where a face
        // is missing. One percent leaves room for 64 sides in place of a circle.
        for (const Vector3 origin : {Vector3::zero, Vector3(3, 5, -7)}) {
            EXPECT_NEAR(Volume(mesh->data(), origin), volume, volume / 100) << shape;
        }
        for (const Vector3 normal : mesh->data().normals) ASSERT_NEAR(normal.magnitude(), 1, 1e-3f) << shape;
    }
    const Ptr<Mesh> rock = Build("<Rock/>");
    EXPECT_NEAR(Volume(rock->data(), Vector3::zero), Volume(rock->data(), {3, 5, -7}), 1e-3f);
}

TEST_F(ModelTest, PlacesRepeatsAndMirrors) {
    // Expected bounds are centre and size. In the second case the centres lie at z 1, 3, 5 and x
    // 2, -2, so with half a unit around them z spans 0.5..5.5 and x -2.5..2.5. A count without a
    // step sets the copies in a ring round the y axis.
    const std::pair<const char*, Bounds> cases[] = {
        {R"(<Box on="1 2 3"/>)", {{1, 2.5f, 3}, {1, 1, 1}}},
        {R"(<Box at="2 0 1" count="3" step="0 0 2" mirror="x"/>)", {{0, 0, 3}, {5, 1, 5}}},
        {R"(<Box at="0 0 2" count="4"/>)", {{0, 0, 0}, {5, 1, 5}}},
        {R"(<Box grid="3 1 2" step="2"/>)", {{2, 0, 1}, {5, 1, 3}}},
        {R"(<Group at="0 1 0" rotate="0 90 0" scale="2"><Box at="0 0 1"/></Group>)", {{2, 1, 0}, {2, 2, 2}}},
    };
    for (const auto& [shapes, expected] : cases) {
        const Bounds bounds = Build(shapes)->bounds();
        EXPECT_LT(Vector3::Distance(bounds.min(), expected.min()), 1e-4f) << shapes;
        EXPECT_LT(Vector3::Distance(bounds.max(), expected.max()), 1e-4f) << shapes;
    }
}

TEST_F(ModelTest, ReusedPartsTakeParametersAndInheritStyle) {
    AddAssets(R"(<Model name="Lamp"><Params bulb="red"/><Box/><Sphere color="$bulb" glow="2"/></Model>)");
    // The box has no colour and takes the group's blue, while the sphere's own $bulb wins, with
    // lime in place of the default red. The box comes first in the mesh, so front() is the box and
    // back() the sphere. uv[1] carries glow in x and tint in y.
    const MeshData mesh = Build(R"(<Group use="Lamp" bulb="lime" color="blue" shade="0" tint="1"/>)")->data();
    EXPECT_EQ(mesh.colors.front(), Color32(0, 0, 255));
    EXPECT_EQ(mesh.colors.back(), Color32(0, 255, 0));
    EXPECT_EQ(mesh.uv[1].front().xy(), Vector2(0, 1));
    EXPECT_EQ(mesh.uv[1].back().xy(), Vector2(2, 1));
}

TEST_F(ModelTest, MistakesNameTheirPlace) {
    // The last case nests 1000 in 1000: a million repeats are refused even with no shape inside.
    for (const char* shapes :
         {"<Blob/>", R"(<Box radius="1"/>)", R"(<Box size="1 0 1"/>)", R"(<Box mirror="w"/>)",
          "<Box><Box/></Box>", R"(<Sphere sides="2"/>)", R"(<Extrude outline="0 0, 1 1"/>)",
          R"(<Tube path="0 0"/>)", R"(<Lathe profile=""/>)",
          R"(<Group count="1000"><Group count="1000"/></Group>)"}) {
        EXPECT_THAT([&] { Build(shapes); },
                    testing::ThrowsMessage<AssetException>(testing::HasSubstr("inline.xml:")))
            << shapes;
    }
}

}  // namespace
}  // namespace Tav::Testing
