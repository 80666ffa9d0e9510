/*
 * Checks how asset paths become loader paths and how sprites and textures are then found through
 * them. The stage is set by hand, with an atlas put into the manager's list or a loader registered
 * for one path.
 */
#include "services/resources/resource_manager.h"

#include "support/engine/engine_test.h"

namespace Tav {
namespace {

using ResourceManagerTest = Testing::EngineTest;

TEST_F(ResourceManagerTest, ProjectPathsBecomeAssetPaths) {
    // The cut ends at the first Resources folder, so a second one stays, and a dot in a folder
    // name is no extension: a.png.d/b.png loses just its last .png.
    const std::pair<const char*, const char*> cases[] = {
        {R"(Assets\Resources\Icons\coin.png)", "Icons/coin"},
        {"Icons/coin", "Icons/coin"},
        {"Resources/a.b/Resources/c", "a.b/Resources/c"},
        {"a.png.d/b.png", "a.png.d/b"},
    };
    for (const auto& [file, path] : cases) EXPECT_EQ(ResourceManager::FixPathForResourceLoader(file), path);
    EXPECT_THROW(ResourceManager::LoadAsset<Sprite>(""), ArgumentNullException);
}

TEST_F(ResourceManagerTest, SpritesAreSoughtByPathThenInTheAtlasesAndMissesAreRemembered) {
    // No atlas is listed yet. The same path is asked for again at the end and must stay null
    // although an atlas is there by then.
    EXPECT_EQ(ResourceManager::LoadSprite("Old/gem.png"), nullptr);
    const auto atlas = Make<SpriteAtlas>();
    atlas->folder = "Icons";
    ResourceManager::atlases() = {atlas};

    const Ptr<Sprite> coin = ResourceManager::LoadSprite("Assets/Resources/Icons/coin.png");
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(ResourceManager::LoadSprite("Old/coin.png"), coin);
    EXPECT_EQ(ResourceManager::LoadSprite("Old/gem.png"), nullptr);
}

TEST_F(ResourceManagerTest, ATextureBecomesASpriteWithOneWarning) {
    // Photo gives a new texture on each call, so the equal sprites below show that the converted
    // one is kept.
    Resources::RegisterPathLoader<Texture2D>(
        [](const std::string& path) { return path == "Photo" ? Make<Texture2D>(8, 4) : nullptr; });
    const Ptr<Sprite> sprite = ResourceManager::LoadSprite("Photo");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->rect, Rect(0, 0, 8, 4));
    EXPECT_EQ(ResourceManager::LoadSprite("Photo"), sprite);
    EXPECT_THAT(TakeWarnings(), testing::ElementsAre("LoadSprite file: Photo converted to Sprite"));
    EXPECT_EQ(ResourceManager::LoadTexture("Nothing")->texture, nullptr);
}

}  // namespace
}  // namespace Tav
