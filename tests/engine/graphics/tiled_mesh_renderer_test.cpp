#include "engine/graphics/tiled_mesh_renderer.h"

#include "graphics_fixture.h"

namespace Tav::Testing {
namespace {

using testing::ElementsAre;

/// Unit squares that face the camera of `NewCamera`, one colour each, side by side in one mesh.
MeshData Squares(const std::vector<std::pair<Vector3, Color>>& squares) {
    MeshData mesh;
    for (const auto& [centre, color] : squares) {
        const auto first = static_cast<uint32_t>(mesh.vertices.size());
        for (const Vector3 corner : {Vector3(-0.5f, -0.5f, 0), Vector3(-0.5f, 0.5f, 0),
                                     Vector3(0.5f, 0.5f, 0), Vector3(0.5f, -0.5f, 0)}) {
            mesh.vertices.push_back(centre + corner);
            mesh.colors.push_back(Color32(color));
        }
        mesh.AddQuadTriangles(first);
    }
    return mesh;
}

/// Each triangle as its three corners, so that tiles can be compared with the mesh they came from.
std::vector<std::array<Vector3, 3>> Corners(const MeshData& mesh) {
    std::vector<std::array<Vector3, 3>> corners;
    for (size_t i = 0; i < mesh.triangles.size(); i += 3) {
        corners.push_back({mesh.vertices[mesh.triangles[i]], mesh.vertices[mesh.triangles[i + 1]],
                           mesh.vertices[mesh.triangles[i + 2]]});
    }
    return corners;
}

TEST(SplitIntoTilesTest, GroupsTrianglesByTheirCentreRowByRow) {
    // Squares at x = 5 and -5 on the row z = 0, and one on the row below.
    const MeshData mesh =
        Squares({{{5, 0, 0.2f}, Color::red}, {{-5, 0, 0.2f}, Color::green}, {{2, 0, -3}, Color::blue}});
    const std::vector<MeshData> tiles = SplitIntoTiles(mesh, 4);
    ASSERT_EQ(tiles.size(), 3);
    const std::vector<std::array<Vector3, 3>> all = Corners(mesh);
    EXPECT_EQ(Corners(tiles[0]), std::vector(all.begin() + 4, all.end())) << "the lower row comes first";
    EXPECT_EQ(Corners(tiles[1]), std::vector(all.begin() + 2, all.begin() + 4)) << "then the row from low x";
    EXPECT_EQ(Corners(tiles[2]), std::vector(all.begin(), all.begin() + 2));
    for (const auto& [tile, color] : {std::pair{&tiles[0], Color::blue}, {&tiles[2], Color::red}}) {
        EXPECT_EQ(tile->vertices.size(), 4) << "a tile keeps only the vertices it uses";
        EXPECT_THAT(tile->colors, testing::Each(Color32(color)));
        tile->Validate();
    }

    EXPECT_THROW(SplitIntoTiles(mesh, 0), ArgumentException);
    MeshData broken = mesh;
    broken.triangles.push_back(99);
    EXPECT_THROW(SplitIntoTiles(broken, 4), InvalidOperationException);
}

using TiledMeshRendererTest = GraphicsTest;

TEST_F(TiledMeshRendererTest, DrawsTheTilesInViewInOneCall) {
    const auto target = NewTarget();
    Camera& camera = NewCamera(target);
    auto& renderer = SceneNode::Create("Scenery").AddComponent<TiledMeshRenderer>();
    renderer.transform().SetPosition({0, 0, 5});
    renderer.tileSize = 1;
    renderer.sharedMesh = Make<Mesh>(Squares({{{-0.5f, 0, 0}, Color::red},
                                              {{0.5f, 0, 0}, Color::green},
                                              {{6, 0, 0}, Color::blue},
                                              {{0, 0, 20}, Color::blue}}));
    renderer.SetSharedMaterial(Material::Create("Kel/Unlit"));
    camera.Render();
    EXPECT_THAT(PixelAt(target, -0.5f), IsColor(Color::red));
    EXPECT_THAT(PixelAt(target, 0.5f), IsColor(Color::green));
    EXPECT_EQ(Graphics::statistics().drawCalls, 1);
    EXPECT_EQ(Graphics::statistics().triangles, 4) << "the squares aside and beyond are left out";

    // Moved to show only the square aside, and back: each view keeps its own joined mesh.
    for (const float x : {-6.0f, 0.0f, -6.0f}) {
        renderer.transform().SetPosition({x, 0, 5});
        camera.Render();
    }
    EXPECT_THAT(PixelAt(target), IsColor(Color::blue));
    EXPECT_EQ(Graphics::statistics().triangles, 4 + 2 + 4 + 2);

    // The mesh as a whole reaches into the view, but none of its tiles does.
    renderer.transform().SetPosition({-3, 0, 5});
    camera.Render();
    EXPECT_EQ(Graphics::statistics().drawCalls, 4);
}

}  // namespace
}  // namespace Tav::Testing
