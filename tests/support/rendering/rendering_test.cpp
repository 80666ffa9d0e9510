/*
 * Spawns small scenes from XML text, draws them offscreen and reads colours back from the picture.
 * Build, or BuildProcessed which wraps it, has to come first, because it sets the scene and the
 * camera. Look then stores a picture, and At and DifferencesFrom read that stored picture, so a
 * later change to the scene shows in them after another Look. At also uses the current camera, so
 * a picture from before a new Build no longer matches it.
 */
#include "support/rendering/rendering_test.h"

#include <fmt/format.h>

#include <cstdlib>

#include "rendering/rendering_types.h"
#include "runtime/reflection/type_registry.h"

namespace Tav::Testing {

// The constructor runs before SetUp, so the component types and the display options are in place
// by then. The height of 320 goes with the orthographic size of 8 in BuildProcessed: 320 / (2 * 8)
// gives 20 pixels to a unit, and a width of 180 shows 9 units.
RenderingTest::RenderingTest() {
    RegisterRenderingTypes(TypeRegistry::Global());
    options.display = DisplayMode::Offscreen;
    options.windowWidth = 180;
    options.windowHeight = 320;
}

// Fails a test that left graphics errors behind, even if its own checks passed. EXPECT rather than
// ASSERT lets the base teardown run in that case too.
void RenderingTest::TearDown() {
    EXPECT_EQ(Graphics::TakeErrors(), "");
    EngineTest::TearDown();
}

// The old scene goes at once, before the new one is spawned, so that its main camera cannot be the
// one that Camera::main() finds. Handles into the old scene are of no use afterwards.
void RenderingTest::Build(const std::string& content) {
    DestroyImmediate(scene);
    scene = &SpawnXml(content);
    camera = Camera::main();
}

// The placeholders take settings, managerFields and content in that order, which is not the order
// of the parameters. With the camera at z = -10, the clip planes 1 and 41 show z from -9 to 31.
void RenderingTest::BuildProcessed(const std::string& settings, const std::string& content,
                                   const std::string& managerFields) {
    Build(fmt::format(R"(
        <PostProcessConfiguration name="Look">{}</PostProcessConfiguration>
        <Camera name="Eye" isMain="true" position="0 0 -10" orthographic="true" orthographicSize="8" nearClipPlane="1"
                farClipPlane="41" cullingMask="Default">
          <PostProcessManager composeShader="Lumetra/Post Effect/Compose" defaultConfiguration="Look" {}/>
        </Camera>
        {})",
                      settings, managerFields, content));
}

// The counter starts at 0 in each test, as GoogleTest makes a new fixture object for each, so two
// looks save as "<test>-0.png" and "<test>-1.png" in the folder.
void RenderingTest::Look() {
    picture = TakeScreenshot();
    if (const char* folder = std::getenv("KEL_PICTURES")) {
        const std::string_view test = testing::UnitTest::GetInstance()->current_test_info()->name();
        picture.SavePng(fmt::format("{}/{}-{}.png", folder, test, pictureCount_++));
    }
}

// Scales the viewport position, 0 to 1, by the picture size and rounds down: the centre of a 180
// by 320 picture is pixel (90, 160). The point must lie inside the view, since a viewport x of 1
// gives column 180 and the last one is 179.
Color RenderingTest::At(Vector3 world) const {
    const Vector3 point = camera->WorldToViewportPoint(world);
    return picture.At(Mathf::FloorToInt(point.x * static_cast<float>(picture.width)),
                      Mathf::FloorToInt(point.y * static_cast<float>(picture.height)));
}

// Compares by index, so both pictures need the same size; a smaller other one makes at() throw.
// Alpha is left out. A change in one channel counts above 0.02, which is about 5 steps of 255.
int RenderingTest::DifferencesFrom(const Screenshot& other) const {
    int count = 0;
    for (size_t i = 0; i < picture.pixels.size(); ++i) {
        count += (Color(picture.pixels[i]) - Color(other.pixels.at(i))).ToVector().xyz().magnitude() > 0.02f;
    }
    return count;
}

// The arguments go into the XML as they are, so children must be well-formed elements and the
// other values must not hold a double quote.
std::string Square(std::string_view name, std::string_view position, std::string_view scale,
                   std::string_view color, std::string_view children) {
    return fmt::format(
        R"(<MeshRenderer name="{}" mesh="Quad" material="Kel/Unlit" position="{}" scale="{}" color="{}">{}</MeshRenderer>)",
        name, position, scale, color, children);
}

}  // namespace Tav::Testing
