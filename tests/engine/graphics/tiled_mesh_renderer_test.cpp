#include "engine/graphics/tiled_mesh_renderer.h"

#include "graphics_fixture.h"

namespace Tav::Testing {
namespace {

using testing::ElementsAre;

/// Unit squares that face the camera of `NewCamera`, one colour each, in one mesh in the order given.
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

TEST(TilesOfTest, GroupsTrianglesByTheirCentreRowByRow) {
    // Squares at x = 5, -5 and 6 on the row z = 0, and one on the row below.
    const MeshData mesh = Squares({{{5, 0, 0.2f}, Color::red},
                                   {{-5, 0, 0.2f}, Color::green},
                                   {{2, 0, -3}, Color::blue},
                                   {{6, 0, 0.2f}, Color::white}});
    EXPECT_THAT(TilesOf(mesh, 4), ElementsAre(ElementsAre(4, 5), ElementsAre(2, 3), ElementsAre(0, 1, 6, 7)));

    EXPECT_THROW(TilesOf(mesh, 0), ArgumentException);
    MeshData broken = mesh;
    broken.triangles.push_back(99);
    EXPECT_THROW(TilesOf(broken, 4), InvalidOperationException);
}

using TiledMeshRendererTest = GraphicsTest;

TEST_F(TiledMeshRendererTest, DrawsTheTilesInViewInOneCallAndInTheMeshsOrder) {
    const auto target = NewTarget();
    Camera& camera = NewCamera(target);
    auto& renderer = SceneNode::Create("Scenery").AddComponent<TiledMeshRenderer>();
    renderer.transform().SetPosition({0, 0, 5});
    renderer.tileSize = 1;
    // Red and green overlap, in tiles of the other order: green comes later in the mesh, so it stays on top.
    renderer.sharedMesh = Make<Mesh>(Squares({{{0.4f, 0, 0}, Color::red},
                                              {{-0.4f, 0, 0}, Color::green},
                                              {{6, 0, 0}, Color::blue},
                                              {{0, 0, 20}, Color::blue}}));
    renderer.SetSharedMaterial(Material::Create("Kel/Unlit"));
    camera.Render();
    EXPECT_THAT(PixelAt(target, 0.6f), IsColor(Color::red));
    EXPECT_THAT(PixelAt(target, 0), IsColor(Color::green));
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
