#include "graphics_fixture.h"

namespace Tav::Testing {
namespace {

using InstancingTest = GraphicsTest;

/// Squares that share one mesh and one material, each tinted by its renderer.
std::vector<MeshRenderer*> NewCopies(const std::vector<Vector3>& positions, const std::vector<Color>& tints,
                                     std::string_view shader) {
    const Ptr<Material> shared = Material::Create(shader);
    std::vector<MeshRenderer*> copies;
    for (size_t i = 0; i < positions.size(); ++i) {
        auto& square = SceneNode::Create("Copy").AddComponent<MeshRenderer>();
        square.transform().SetPosition(positions[i]);
        square.transform().SetLocalScale(Vector3::one * 0.9f);
        square.sharedMesh = Mesh::quad();
        square.SetSharedMaterial(shared);
        square.color = tints[i];
        copies.push_back(&square);
    }
    return copies;
}

TEST_F(InstancingTest, OpaqueCopiesAreDrawnInOneCallEachWithItsOwnPoseAndTint) {
    const auto target = NewTarget();
    Camera& camera = NewCamera(target);
    const std::vector<Color> tints{Color::red, Color::green, Color::blue, Color::yellow};
    const auto copies = NewCopies({{-0.5f, 0.5f, 3}, {0.5f, 0.5f, 7}, {-0.5f, -0.5f, 5}, {0.5f, -0.5f, 4}},
                                  tints, "Kel/Unlit");
    // Between them in the order of distance, with a material of its own.
    NewSquare({0.5f, 0.5f, 6}, Color::white).transform().SetLocalScale(Vector3::one * 0.2f);
    // A mirrored copy winds the other way, so it cannot share their call.
    copies[3]->transform().SetLocalScale({-0.9f, 0.9f, 0.9f});
    camera.Render();

    EXPECT_THAT(PixelAt(target, -0.5f, 0.5f), IsColor(Color::red));
    EXPECT_THAT(PixelAt(target, 0.5f, 0.8f), IsColor(Color::green));
    EXPECT_THAT(PixelAt(target, 0.5f, 0.5f), IsColor(Color::white)) << "the nearer square stays in front";
    EXPECT_THAT(PixelAt(target, -0.5f, -0.5f), IsColor(Color::blue));
    EXPECT_THAT(PixelAt(target, 0.5f, -0.5f), IsColor(Color::yellow));
    EXPECT_EQ(Graphics::statistics().drawCalls, 3);
    EXPECT_EQ(Graphics::statistics().triangles, 10);
}

TEST_F(InstancingTest, BlendedCopiesAreJoinedOnlyWhereNothingIsDrawnBetweenThem) {
    const auto target = NewTarget();
    Camera& camera = NewCamera(target);
    // Back to front: red, white of another material, then green on top. Joining red and green would put white
    // over green.
    NewCopies({{0, 0, 7}, {0, 0, 3}}, {Color::red, Color::green}, "Kel/Unlit Transparent");
    NewSquare({0, 0, 5}, Color::white, "Kel/Unlit Transparent");
    camera.Render();
    EXPECT_THAT(PixelAt(target), IsColor(Color::green));
    EXPECT_EQ(Graphics::statistics().drawCalls, 3);

    // Two that follow one another in that order share a call, and keep it.
    NewCopies({{0.5f, 0.5f, 9}, {0.5f, 0.5f, 8}}, {Color::blue, Color::yellow}, "Kel/Unlit Transparent");
    camera.Render();
    EXPECT_THAT(PixelAt(target, 0.5f, 0.5f), IsColor(Color::yellow));
    EXPECT_EQ(Graphics::statistics().drawCalls, 3 + 4);
}

TEST_F(InstancingTest, AFragmentStageThatReadsTheRendererKeepsOneCallEach) {
    const auto target = NewTarget();
    Camera& camera = NewCamera(target);
    const auto material = Make<Material>(NewShader("void main() { fragColor = uRendererColor; }"));
    const std::vector<Color> tints{Color::red, Color::green};
    const auto copies = NewCopies({{-0.5f, 0, 5}, {0.5f, 0, 5}}, tints, "Kel/Unlit");
    for (MeshRenderer* copy : copies) copy->SetSharedMaterial(material);
    camera.Render();

    EXPECT_THAT(PixelAt(target, -0.5f, 0), IsColor(Color::red));
    EXPECT_THAT(PixelAt(target, 0.5f, 0), IsColor(Color::green));
    EXPECT_EQ(Graphics::statistics().drawCalls, 2);
}

TEST_F(InstancingTest, OpaqueCopiesKeepTheirTurnAroundWhatHidesOnlyOrIgnoresDepth) {
    struct Case {
        const char* between;
        Color seen;  ///< Where the far copy lies behind the square between.
    };
    const Case cases[] = {
        // Writes depth alone, so the far copy that comes after it stays hidden.
        {"void main() { fragColor = vec4(1); }\n@colormask None", Color::black},
        // Covers whatever came before it, and the far copy comes after it.
        {"void main() { fragColor = vec4(1); }\n@subshader DrawOrder=Any\n@depthtest Always\n@depthwrite Off",
         Color::green},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.between);
        const auto target = NewTarget();
        Camera& camera = NewCamera(target);
        const auto copies = NewCopies({{-0.5f, 0, 3}, {0.5f, 0, 7}}, {Color::red, Color::green}, "Kel/Unlit");
        MeshRenderer& between = NewSquare({0.5f, 0, 5}, Color::white);
        between.SetSharedMaterial(Make<Material>(NewShader(c.between)));
        const int drawCalls = Graphics::statistics().drawCalls;
        camera.Render();

        EXPECT_THAT(PixelAt(target, -0.5f, 0), IsColor(Color::red));
        EXPECT_THAT(PixelAt(target, 0.5f, 0), IsColor(c.seen));
        EXPECT_EQ(Graphics::statistics().drawCalls - drawCalls, 3);
        for (MeshRenderer* copy : copies) DestroyImmediate(&copy->sceneNode());
        DestroyImmediate(&between.sceneNode());
    }
}

}  // namespace
}  // namespace Tav::Testing
