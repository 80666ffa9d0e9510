/*
 * Puts widgets and their effects on a canvas and reads back the middle pixel, component values or
 * material values. The effects change colours, sweep a glare, adapt a layout to the window's
 * aspect ratio, make one slider follow another and filter typed text. They do their work in frame
 * updates, so a step or a new picture has to come between a change and its check. The colour
 * conversions at the end need no scene.
 */
#include "rendering/scene_effects/ui_effects.h"

#include "engine/canvas/layout/layout_groups.h"
#include "engine/canvas/widgets/image.h"
#include "engine/canvas/widgets/input_field.h"
#include "engine/canvas/widgets/slider.h"
#include "engine/canvas/widgets/text.h"
#include "rendering/model_viewer/color_ext.h"
#include "rendering/model_viewer/hsv.h"
#include "support/rendering/rendering_test.h"

namespace Tav::Testing {
namespace {

// Wraps the content in a canvas and samples the centre, where the large panels lie.
class UIEffectsTest : public RenderingTest {
protected:
    void BuildScreen(const std::string& content) {
        Build(R"(<Canvas name="Screen">)" + content + "</Canvas>");
    }
    // Takes a new picture on every call, so whatever was set since the last one is included.
    Color Middle() {
        Look();
        return picture.At(picture.width / 2, picture.height / 2);
    }
};

TEST_F(UIEffectsTest, ASaturationGroupGreysImagesAndLabels) {
    BuildScreen(R"(<Image name="Panel" size="600 600" color="red"/><RichLabel name="Label" color="0 1 0 0.5"/>
                   <UISaturateGroup name="Group" graphics="Panel, Label" material="UI/Default"/>
                   <UISaturateGroupControl name="Control" targetSaturateGroup="Group"/>)");
    EXPECT_THAT(Middle(), LooksLike(Color::red));
    // Switching off the control greys its target group. Red becomes its luminance weight 0.3, and
    // the half transparent green label becomes 0.59 with its alpha kept at 0.5.
    NodeNamed("Control").SetActive(false);
    EXPECT_THAT(Middle(), LooksLike(Color(0.3f, 0.3f, 0.3f)));
    EXPECT_THAT(Find<RichLabel>().color().ToVector(), IsAbout(Vector4(0.59f, 0.59f, 0.59f, 0.5f)));
    Find<UISaturateGroup>().SetSaturateValue(0.005f);
    Step();
    // A value as close to zero as 0.005 arrives in the material as exactly 0.
    EXPECT_EQ(Find<Image>().material()->GetFloat("_Saturation"), 0);
}

TEST_F(UIEffectsTest, AGlareSweepsAcross) {
    BuildScreen(
        R"(<Image name="Panel" size="900 900" color="blue"><UIGlareEffect materialGlare="UI/Glare" speed="0.5"/></Image>)");
    Advance(0.1);
    // The panel is pure blue, so red in the middle can only be the glare passing over it. By 0.5
    // seconds it has moved on.
    EXPECT_GT(Middle().r, 0.5f);
    Advance(0.4);
    EXPECT_THAT(Middle(), LooksLike(Color::blue));
}

TEST_F(UIEffectsTest, HsvTurnsTheHue) {
    BuildScreen(
        R"(<RawImage name="Picture" size="600 600"><texture size="2 2"><rect width="2" height="2" fill="red"/></texture>
                     <HSV sprite="." material="UI/HSV"/></RawImage>)");
    EXPECT_THAT(Middle(), LooksLike(Color::red));
    // This reference is kept across the changes below, so the effect has to go on using the same
    // material.
    const Material& material = *Find<RawImage>().material();
    // Without a turn of the hue, the row is nearly but not exactly that of an identity matrix.
    EXPECT_THAT(material.GetVector("_Row3"), IsAbout(Vector4(-0.001f, -0.001f, 1, 0)));
    Find<HSV>().Hue = 90;
    EXPECT_THAT(Middle(), LooksLike(Color(0.467f, 0, 1)));
    Find<HSV>().Contrast = -100;
    EXPECT_THAT(Middle(), LooksLike(Color::gray));
    // The lowest contrast flattens everything to grey, but the shader receives a small positive
    // number instead of 0.
    EXPECT_EQ(material.GetFloat("_Contrast"), 0.0001f);
}

TEST_F(UIEffectsTest, FollowersFollow) {
    BuildScreen(R"(
        <HorizontalLayoutGroup name="Row" size="300 40">
          <AspectRatioHorizontalLayout minAspectRatio="0.5" maxAspectRatio="0.75" MaxPaddingLeft="11" MinPaddingTop="8"/>
          <AspectRatioRectTransformMove minAspectRatio="0.1" maxAspectRatio="0.2" maxPosition="5 6"/>
          <AspectRatioRectTransformScaler minAspectRatio="1" maxAspectRatio="2" minScale="2 3"/>
        </HorizontalLayoutGroup>
        <Image name="Mirror" size="1 1">
          <UISizeRectMirror srcSize="Row" dstSize="." width="true"/>
          <ColorGroup color="0.5 0.5 1"><images><Item image="." color="1 0.5 0"/></images></ColorGroup>
        </Image>
        <Slider name="Leader" maxValue="10" value="4"/>
        <Slider name="Chaser"><SliderFollow observable="Leader" observer="." speed="6"/></Slider>)");
    Step();
    // The window's ratio is 9 / 16 = 0.5625, a quarter of the way from 0.5 to 0.75. Left is 11 *
    // 0.25 = 2.75, cut to 2, and top is 8 * 0.75 = 6.
    EXPECT_EQ(Find<HorizontalLayoutGroup>().padding(), (Insets{.left = 2, .top = 6}));
    // Ratios outside the range are clamped: 0.5625 is above 0.2, giving the maximum position, and
    // below 1, giving the minimum scale.
    EXPECT_EQ(RectTransform::Of(NodeNamed("Row"))->anchoredPosition(), Vector2(5, 6));
    EXPECT_EQ(NodeNamed("Row").transform().localScale(), Vector3(2, 3, 0));
    EXPECT_EQ(RectTransform::Of(NodeNamed("Mirror"))->sizeDelta(), Vector2(300, 1));
    // The group colour is multiplied in: 1 * 0.5, 0.5 * 0.5 and 0 * 1.
    EXPECT_EQ(Find<Image>().color(), Color(0.5f, 0.25f, 0));

    auto& follow = Find<SliderFollow>();
    follow.observable->SetValue(9);
    Step(2);
    // The follower closes a growing share of the gap, a tenth more with each step: of the gap of
    // 5, 0.9 is left after the first step and 0.8 of that after the second. At this rate it
    // arrives at the tenth step, and the velocity goes back to 0.
    EXPECT_NEAR(follow.observer->value(), 9 - 5 * 0.9f * 0.8f, 1e-3f);
    Step(15);
    EXPECT_EQ(follow.observer->value(), 9);
    EXPECT_EQ(follow.velocity, 0);
}

TEST_F(UIEffectsTest, EmojiCannotBeTyped) {
    BuildScreen(
        R"(<InputField name="Field" label="Shown"><InputFieldEmojiFilter/><Text name="Shown"/></InputField>)");
    Step();
    Find<InputField>().Select();
    // The escape takes four hex digits, so the 7 is a character of its own. U+1F600 lies beyond 16
    // bits and is dropped, while U+FFFD stays.
    Type("é\U0001F600\uFFFD7");
    EXPECT_EQ(Find<InputField>().text(), "é\uFFFD7");
}

TEST(ColorExtTest, ReadsAndWritesHtmlColours) {
    EXPECT_EQ(ColorExt::FromString("no colour"), Color::clear);
    // The tag has no alpha, so the 80 at the end is lost, and the digits are written in capitals.
    EXPECT_EQ(ColorExt::ToRichTextString(ColorExt::FromString("#ff000080"), "abc"),
              "<color=#FF0000>abc</color>");
}

}  // namespace
}  // namespace Tav::Testing
