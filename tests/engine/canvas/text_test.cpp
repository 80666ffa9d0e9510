/*
 * Checks how markup turns into characters with a style each, and how a label lays those characters
 * out as lines and vertices. The parser is called directly; the label is shown on a canvas, given
 * its text and stepped once before its textInfo is read. The text goes in through SetText, so tags
 * and broken bytes never pass through the XML.
 */
#include "engine/canvas/widgets/text.h"

#include "canvas_test.h"
#include "runtime/base/text.h"

namespace Tav::Testing {
namespace {

TEST(MarkupTest, ReadsTagsInAnyCaseClosedOrNot) {
    // Closing the blue tag brings back the red around it, so "f" is red. It also keeps the 85%,
    // because the size tag is never closed.
    const StyledText text = ParseMarkup("a<B>b</b><SIZE=85%>c<color=#ff0000>d<color=blue>e</COLOR>f");
    ASSERT_EQ(text.characters, U"abcdef");
    EXPECT_TRUE(text.styles[1].bold);
    EXPECT_FALSE(text.styles[2].bold);
    EXPECT_FLOAT_EQ(text.styles[5].scale, 0.85f);
    EXPECT_FALSE(text.styles[2].color);
    EXPECT_EQ(text.styles[4].color, Color32(0, 0, 255));
    EXPECT_EQ(text.styles[5].color, Color32(255, 0, 0));
}

TEST(MarkupTest, ShowsWhatIsNoTagAsItStands) {
    for (const std::string text : {"1 < 2 > 0", "<", "<b", "<>", "<i>x", "<color=nope>", "<color=>",
                                   "<size=0%>", "<size=NaN%>", "<size=1e9%>", "<\xff\xc3>\xe2\x82"}) {
        EXPECT_EQ(ParseMarkup(text).characters, ToUtf32(text)) << text;
    }
}

class CanvasTextTest : public CanvasTest {
protected:
    Text& Label(const std::string& attributes, std::string text) {
        Show("<Text name='Label' " + attributes + "/>");
        Get<Text>("Label").SetText(std::move(text));
        Step();
        return Get<Text>("Label");
    }

    // Groups characters by baseline, highest first, which gives the lines from top to bottom.
    // Invisible characters are left out, so a line laid out as "00 00" reads "0000" here.
    static std::vector<std::string> LinesOf(Text& label) {
        std::map<float, std::string, std::greater<>> byBaseline;
        for (const TextCharacterInfo& info : label.textInfo().characterInfo) {
            if (info.isVisible) AppendUtf8(byBaseline[info.baseLine], info.character);
        }
        std::vector<std::string> lines;
        for (const auto& [baseline, line] : byBaseline) lines.push_back(line);
        return lines;
    }
};

TEST_F(CanvasTextTest, BreaksBetweenWordsAndWithinThemOnlyAsALastResort) {
    using testing::ElementsAre;
    // At this size five zeros fit into the width. The minimum font size rules out shrinking;
    // without it, the last case below stays on one line instead of being broken.
    const std::string fixed = "size='130 900' minFontSize='40'";
    EXPECT_THAT(LinesOf(Label(fixed, "00 00 0000\n0")), ElementsAre("0000", "0000", "0"));
    EXPECT_THAT(LinesOf(Label(fixed, "000-000 -000")), ElementsAre("000-", "000", "-000"));
    EXPECT_THAT(LinesOf(Label(fixed, "0000000")), ElementsAre("00000", "00"));
    EXPECT_THAT(LinesOf(Label("size='130 900'", "0000000")), ElementsAre("0000000"));
}

TEST_F(CanvasTextTest, ShrinksIntoItsRectangle) {
    Text& label =
        Label("size='300 90' fontSize='60' minFontSize='5'", "Far too many words for so small a box ★");
    ASSERT_FALSE(label.textInfo().vertices.empty());
    for (const Vector3& vertex : label.textInfo().vertices) {
        // This is the label's 300 by 90 rectangle around its centre, with 4 units of slack on each
        // side.
        EXPECT_TRUE(Rect(-154, -49, 308, 98).Contains(vertex.xy())) << vertex.x << ' ' << vertex.y;
    }
}

TEST_F(CanvasTextTest, SurvivesAnyTextAndSize) {
    for (const std::string attributes :
         {"size='1 1'", "fontSize='0' outline='9999'", "fontSize='9999' shadow='3'"}) {
        for (const std::string text :
             {"", "\n\n", "\xff\xfe<b>e\xcc\x81\t\xf0\x9f\x98\x80", "<size=1000%>W"}) {
            Text& label = Label(attributes, text);
            label.UpdateVertexData();
            EXPECT_EQ(label.textInfo().characterInfo.size(), ParseMarkup(text).characters.size());
        }
    }
}

TEST_F(CanvasTextTest, TheOutlineFollowsVerticesThatAreWrittenBack) {
    Text& label = Label("outline='4' shadow='0 -4'", "A b");
    label.ForceMeshUpdate();
    EXPECT_FALSE(label.havePropertiesChanged);
    // The space has no quad, so two visible characters make 8 vertices and "b" starts at vertex 4.
    // The drawn geometry holds 24, three times as many, with outline and shadow.
    ASSERT_EQ(label.textInfo().vertices.size(), 8u);
    EXPECT_EQ(label.textInfo().characterInfo[2].vertexIndex, 4);

    const std::vector<UIVertex> before = label.geometry().vertices;
    for (Vector3& vertex : label.textInfo().vertices) vertex.y += vertex.x;
    label.UpdateVertexData();
    Step();
    ASSERT_EQ(label.geometry().vertices.size(), 24u);
    for (std::size_t i = 0; i < before.size(); ++i) {
        // Adding x to y shears the text, and each drawn vertex must have moved by its own x,
        // including those the label derives for the outline and shadow.
        EXPECT_NEAR(label.geometry().vertices[i].position.y, before[i].position.y + before[i].position.x,
                    0.01);
    }
    label.SetText("c");
    EXPECT_TRUE(label.havePropertiesChanged);
}

}  // namespace
}  // namespace Tav::Testing
