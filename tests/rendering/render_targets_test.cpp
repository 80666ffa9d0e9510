/*
 * Checks how rectangles are packed into one texture and how render textures are handed out as
 * cells of shared atlases. The packing tests call the packers directly and turn the normalised
 * results back into pixels. The manager test registers two demands, has the textures created,
 * compares the cells by buffer and texture transform, and destroys everything before the next
 * pair.
 */
#include "rendering/post_processing/rect_packer.h"
#include "rendering/post_processing/render_texture_manager.h"
#include "runtime/base/random.h"
#include "support/rendering/rendering_test.h"

namespace Tav::Testing {
namespace {

using RectPacker::Size;

TEST(RectPackerTest, PrefersTheEarlierOfTwoEqualLayoutsThatFit) {
    // The position 7, 7 is ignored: the rectangle is overwritten with its share of the packed
    // size, so a lone one spans 0 to 1.
    std::vector<Rect> one{{7, 7, 100, 50}};
    EXPECT_EQ(RectPacker::FitV2(one, 4096, 1), (Size{100, 50}));
    EXPECT_EQ(one[0], Rect(0, 0, 1, 1));

    std::vector<Rect> two(2, {0, 0, 64, 64});
    // Stacked, the height is 64 + 1 + 64 = 129. Side by side would be 129 by 64, the same area,
    // yet the stacked layout wins. The border lies between the two, not along the outer edge.
    EXPECT_EQ(RectPacker::FitV2(two, 4096, 1), (Size{64, 129}));
    EXPECT_EQ(two[1], Rect(0, 65 / 129.0f, 1, 64 / 129.0f));

    two.assign(2, {0, 0, 64, 64});
    // This layout needs 129, and a maximum of exactly 129 is already refused.
    EXPECT_THROW(RectPacker::FitV2(two, 129, 1), Exception);
    EXPECT_EQ(RectPacker::FitV2({}, 4096, 1), Size());
}

TEST(RectPackerTest, EveryVariantKeepsSizesAndBorders) {
    const std::function<Size(std::span<Rect>)> variants[] = {
        [](auto rects) { return RectPacker::FitV0(rects, 1); },
        [](auto rects) { return RectPacker::FitV1(rects, 4096, 1); },
        [](auto rects) { return RectPacker::FitV2(rects, 4096, 1); }};
    RandomGenerator random(1);
    for (int round = 0; round < 90; ++round) {
        std::vector<Rect> given;
        for (int i = 0; i < 7; ++i)
            given.emplace_back(0, 0, std::floor(random.Range(1.0f, 90.0f)),
                               std::floor(random.Range(1.0f, 90.0f)));
        std::vector<Rect> placed = given;
        const auto [width, height] = variants[round % 3](placed);
        const Rect whole = RectInt{0, 0, width, height}.ToRect();
        for (size_t i = 0; i < placed.size(); ++i) {
            // Rounding back to whole pixels removes the float error, so the sizes below can be
            // compared exactly.
            placed[i] = RectInt::Round({Vector2::Scale(placed[i].position(), whole.size()),
                                        Vector2::Scale(placed[i].size(), whole.size())})
                            .ToRect();
            // Clipping to the whole keeps the given size only if the rectangle lies entirely
            // inside.
            ASSERT_EQ(Rect::Intersection(placed[i], whole).size(), given[i].size());
            // Grown by one pixel on every side, it overlaps a neighbour that is closer than the
            // border.
            const Rect withBorder(placed[i].position() - Vector2::one, placed[i].size() + Vector2::one * 2);
            for (size_t other = 0; other < i; ++other) ASSERT_FALSE(withBorder.Overlaps(placed[other]));
        }
    }
}

using RenderTargetsTest = RenderingTest;

bool ShareACell(const RenderTextureWrapper& a, const RenderTextureWrapper& b) {
    PropertySet values;
    a.ApplyToMaterial(values, "a", "a_ST");
    b.ApplyToMaterial(values, "b", "b_ST");
    return a.ColorBuffer() == b.ColorBuffer() && *values.FindVector("a_ST") == *values.FindVector("b_ST");
}

TEST_F(RenderTargetsTest, ACellIsReusedTwoPassesLaterUnlessItIsFinal) {
    // The third number is the pass and the flag marks a final texture. Passes 0 and 2, or 1 and 5,
    // can share a cell; neighbouring passes 0 and 1 need two atlases.
    const struct {
        PostEffectTextureRequirement first, second;
        bool areShared;
        size_t atlases;
    } cases[] = {
        {{41, 47, 0, false}, {41, 47, 0, false}, false, 1},
        {{41, 47, 0, false}, {41, 47, 2, true}, true, 1},
        {{41, 47, 0, true}, {41, 47, 2, false}, false, 1},
        {{41, 47, 0, false}, {41, 47, 1, false}, false, 2},
        {{41, 47, 1, false}, {41, 47, 5, false}, true, 1},
        {{41, 47, 0, false}, {55, 47, 2, false}, false, 1},
    };
    RenderTextureManager textures;
    for (const auto& each : cases) {
        const auto first = textures.RegisterRenderTextureDemand(each.first);
        const auto second = textures.RegisterRenderTextureDemand(each.second);
        textures.CreateAllRenderTextures();
        EXPECT_EQ(ShareACell(*first, *second), each.areShared) << &each - cases;
        EXPECT_EQ(textures.uberTextures().size(), each.atlases);
        EXPECT_EQ(second->Width(), each.second.sizeX);
        EXPECT_EQ(second->Height(), each.second.sizeY);

        // A cell is still the active target here, so destroying the textures has to reset that
        // target too.
        second->SetAsDestination();
        textures.DestroyAllRenderTextures();
        EXPECT_EQ(Graphics::activeTarget(), RenderTarget());
        EXPECT_EQ(TextureCount(), 0);
    }
}

}  // namespace
}  // namespace Tav::Testing
