/*
 * Loads sprites from XML and picture files and checks the pixels and numbers that come out. Show
 * stretches one sprite over a square target, and PixelAt then reads it from -1 to 1 with y up, so
 * a test can sample corners and edges without knowing where the sprite lies on its page.
 */
#include "engine/graphics/sprite.h"

#include <fmt/format.h>

#include "engine/resources/resources.h"
#include "graphics_fixture.h"

namespace Tav::Testing {
namespace {

class SpriteTest : public GraphicsTest {
protected:
    static Ptr<RenderTexture> Show(const Sprite& sprite, int size) {
        const auto material = Material::Create("Hidden/Copy");
        // Scale and offset pick the sprite's own part of the page, so neighbours show only if they
        // bleed in.
        material->SetVector("_MainTex_ST", Vector4(sprite.outerUv().size(), sprite.outerUv().position()));
        const auto target = Make<RenderTexture>(size, size);
        Graphics::Blit(sprite.texture, target, material);
        return target;
    }
};

TEST_F(SpriteTest, SharePagesWithoutBleedingAtAnySize) {
    AddAssets(
        R"(<Sprite name="Tile" size="61 61"><Params paint="red"/><rect width="61" height="61" fill="$paint"/></Sprite>)");
    // Tiles added one after another differ in colour, so a texel taken from the next one shows.
    const Color colors[] = {Color::red, Color::green, Color::blue};
    std::vector<Ptr<Sprite>> sprites;
    for (int i = 0; i < 40; ++i) {
        AddAssets(fmt::format(R"(<Sprite name="Tile{}" use="Tile" paint="#{}"/>)", i,
                              ToHtmlStringRGB(colors[i % 3])));
        sprites.push_back(Resources::Load<Sprite>(fmt::format("Tile{}", i)));
        if (i == 20) Show(*sprites.back(), 8);  // The rest is added to a page that is already on the device.
    }
    for (int i = 0; i < 40; ++i) {
        EXPECT_EQ(sprites[i]->texture, sprites[0]->texture);
        for (const int size : {7, 30, 100}) {
            const auto shown = Show(*sprites[i], size);
            EXPECT_THAT(PixelAt(shown, -1, -1), IsColor(colors[i % 3]));
            // At size 100 this falls in pixel 99, while 1 would give 100, past the edge.
            EXPECT_THAT(PixelAt(shown, 0.999f, 0.999f), IsColor(colors[i % 3]));
        }
    }
}

TEST_F(SpriteTest, DrawsGradientsAndOutlinesTheRightWayUp) {
    AddAssets(R"xml(
        <Sprite name="Ui/Icons/Badge" size="40 40" scale="2" border="10 4 10 16" outline="4" outlineColor="lime">
            <rect x="8" y="8" width="24" height="24" fill="down(red@0.4, #0000ff 0.5@0.6)"/>
        </Sprite>
        <Sprite name="Lettered" size="8 8"><text>A</text></Sprite>
        <SpriteAtlas name="Atlas" folder="Ui"/>)xml");
    const Ptr<Sprite> badge = Resources::Load<SpriteAtlas>("Atlas")->GetSprite("Badge");
    ASSERT_TRUE(badge);
    const auto shown = Show(*badge, 80);
    EXPECT_THAT(PixelAt(shown, 0, 0.4f), IsColor(Color::red));
    // This point is 0.7 down from the top, 28 of 40, which is past the gradient's 0.6, so
    // half-clear blue lies over the lime that the outline puts under the shape.
    EXPECT_THAT(PixelAt(shown, 0, -0.4f), IsColor(Color(0, 0.5f, 0.5f)));
    EXPECT_THAT(PixelAt(shown, 0.7f, 0), IsColor(Color::green));
    EXPECT_EQ(badge->AlphaAt({0.5f, 0.5f}), 1);
    EXPECT_EQ(badge->AlphaAt({1, 1}), 0);
    // The borders of 10 left and right leave 20 of 40, and the one of 4 below is a tenth.
    EXPECT_FLOAT_EQ(badge->innerUv().width, badge->outerUv().width / 2);
    EXPECT_FLOAT_EQ(badge->innerUv().y, badge->outerUv().y + badge->outerUv().height / 10);

    EXPECT_EQ(Resources::Load<Texture>("Ui/Icons/Badge")->width(), 80);
    EXPECT_EQ(Resources::Load<Sprite>("Ui/Icons/Missing"), nullptr);
    EXPECT_THROW(Resources::Load<Sprite>("Lettered"), AssetException);
}

TEST_F(SpriteTest, LoadsPictureFiles) {
    Texture2D picture(3, 2);
    picture.SetPixel(2, 1, Color::cyan);
    WriteAsset("Photo.png", picture.EncodeToPng());
    WriteAsset("Drawing.svg", R"(<svg width="6" height="4"><rect width="6" height="2" fill="#f00"/></svg>)");
    WriteAsset("Junk.png", "not a picture");
    // Started again once the files are in place, before anything loads them.
    Start();
    EXPECT_THAT(Resources::Load<Texture2D>("Photo")->GetPixel(2, 1), IsColor(Color::cyan));
    EXPECT_EQ(Resources::Load<Sprite>("Drawing")->size, Vector2(6, 4));
    // The rectangle fills the upper half of the drawing, and 0.9 counts from the bottom.
    EXPECT_EQ(Resources::Load<Sprite>("Drawing")->AlphaAt({0.5f, 0.9f}), 1);
    EXPECT_THROW(Resources::Load<Texture2D>("Junk"), AssetException);
}

}  // namespace
}  // namespace Tav::Testing
