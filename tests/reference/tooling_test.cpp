/*
 * Exercises the helpers around reference data: merging XML files, recognising the binary header,
 * validating record members through attributes, sharing equal strings and parsing enum names. The
 * attribute checks run against records loaded from inline markup, whereas the merger reads real
 * files from a temporary folder. The string tests rely on a process-wide cache that is already
 * initialised when they run.
 */
#include "reference/binary/binary_config_header.h"
#include "reference/config_attributes.h"
#include "reference/enum_parse_cache.h"
#include "reference/interned_string.h"
#include "reference/reference_merger.h"
#include "support/runtime/temporary_folder.h"
#include "test_records.h"

namespace Tav::Testing {
namespace {

using ToolingTest = RecordsTest;

TEST_F(ToolingTest, MergingKeepsOnlyTablesInFileOrder) {
    const TemporaryFolder folder;
    // The note between the two tables must vanish from the merged result, and the tables must keep
    // the order of the file list and of their places within a file.
    WriteAllText(folder / "a.xml",
                 "<reference><table n='1'><records/></table><note/><table n='2'/></reference>");
    WriteAllText(folder / "b.xml", "<reference><table n='3'/></reference>");
    WriteAllText(folder / "c.xml", "<other><table/></other>");

    std::ostringstream merged;
    // Raw formatting adds no indentation or line breaks, so the output can be compared as one
    // exact string.
    ReferenceMerger::Merge(std::vector{folder / "a.xml", folder / "b.xml"})
        .save(merged, "", pugi::format_raw);
    EXPECT_EQ(merged.str(),
              R"(<?xml version="1.0" encoding="UTF-8"?><reference><table n="1"><records/></table>)"
              R"(<table n="2"/><table n="3"/></reference>)");
    // The third file does contain a table, but its root element is not a reference, and that alone
    // makes the merge throw.
    EXPECT_THROW(ReferenceMerger::Merge(std::vector{folder / "c.xml"}), InvalidDataException);
}

TEST_F(ToolingTest, OnlyDataStartsWithComparesTheHeader) {
    // Two bytes are too short to match, and three bytes with a wrong last one fail as well. Data
    // after a matching header does no harm.
    EXPECT_FALSE(BinaryConfigHeader::DataStartsWith(AsBytes("BI")));
    EXPECT_FALSE(BinaryConfigHeader::DataStartsWith(AsBytes("BIT")));
    EXPECT_TRUE(BinaryConfigHeader::DataStartsWith(AsBytes("BIN!")));
    MemoryStream stream(AsBytes("abcd"));
    // Reading moves past three bytes without comparing them: "abcd" is no header, yet nothing
    // throws and the position becomes 3.
    BinaryConfigHeader::Read(stream);
    EXPECT_EQ(stream.Position(), 3);
}

TEST_F(ToolingTest, AttributesCheckIdsAndRanges) {
    // The record "bad" mixes a wheel and a kit in its price and leaves out "other", while
    // "dangling" names an id that no record has.
    const auto reference =
        Load(Group("WheelRef", {"id='w'"}) +
             Group("KitRef", {"id='good' other='w' price='w=1' ratio='1'",
                              "id='bad' price='w=1,good=2' ratio='1.5'", "id='dangling' other='none'"}));
    // Looks up the member and the record by name, so each expectation below reads as attribute,
    // record, member.
    const auto passes = [&](const ICustomConfigAttribute& test, const char* id, const char* member) {
        return test.IsValueValid(*TypeOf<KitRef>().FindMember(member), *reference->Get<KitRef>(id),
                                 *reference);
    };
    const TestEntityRefTypeAttribute parts(TypeOf<PartRef>(), false);
    EXPECT_TRUE(passes(parts, "good", "other"));
    EXPECT_TRUE(passes(parts, "good", "price"));
    EXPECT_TRUE(passes(parts, "bad", "count"));
    // A single unsuitable key is enough to fail: "w" is accepted as a part, but "good" is a kit.
    EXPECT_FALSE(passes(parts, "bad", "price"));
    // A missing reference fails when the attribute is built with false and passes when it is built
    // with true.
    EXPECT_FALSE(passes(parts, "bad", "other"));
    EXPECT_TRUE(passes(TestEntityRefTypeAttribute(TypeOf<PartRef>(), true), "bad", "other"));
    // An id that cannot be resolved throws instead of counting as an ordinary invalid value.
    EXPECT_THROW(passes(parts, "dangling", "other"), ArgumentException);

    const TestValueRangeAttribute unit(0, 1);
    EXPECT_TRUE(passes(unit, "good", "ratio"));
    // 1.5 lies above the upper bound of 1, while the ratio of exactly 1 was accepted, so the bound
    // is inclusive.
    EXPECT_FALSE(passes(unit, "bad", "ratio"));
    EXPECT_FALSE(passes(unit, "good", "text"));
}

TEST_F(ToolingTest, EqualTextsBecomeOneInstance) {
    // Two separate allocations with equal content. Comparing shared pointers compares addresses,
    // so the equality below holds only once the cache has replaced the second with the first.
    const SharedText first = std::make_shared<const std::string>("abc");
    SharedText second = std::make_shared<const std::string>("abc");
    StringCache cache;
    cache.GetString(first);
    cache.SwapReference(second);
    EXPECT_EQ(second, first);

    const InternedString text = InternedString::Parse("abc");
    EXPECT_EQ(text, InternedString(first));
    EXPECT_EQ(InternedString::Parse(""), InternedString::Empty);
    EXPECT_NE(InternedString::Null, InternedString::Empty);
    EXPECT_EQ(text.ToString(), "[InternedString: Length=3] abc");
    EXPECT_EQ(text.Substring(1), "bc");
    // Three characters from index 1 would end at 4, past the length of 3. The range is refused,
    // not shortened.
    EXPECT_THROW(text.Substring(1, 3), ArgumentOutOfRangeException);
    EXPECT_EQ(FailureOf([] { StringCache::InitGlobal(1); }), "Global string cache is already initialized!");
}

TEST_F(ToolingTest, InternedTextsSortInLanguageNeutralOrder) {
    // Each pair in ascending order; ordinal order puts every one of them the other way round.
    const std::pair<const char*, const char*> ascending[] = {
        {"abc", "B"},                     // letters before case
        {"a", "A"},                       // lower case first among otherwise equal texts
        {"r\u00E9sum\u00E9", "resumes"},  // a letter outweighs an accent earlier on
        {"\u00E4pfel", "Zebra"},
    };
    // Checking both directions shows that swapping the operands flips the sign, which sorting
    // depends on.
    for (const auto& [lower, higher] : ascending) {
        EXPECT_LT(InternedString::Parse(lower).CompareTo(InternedString::Parse(higher)), 0) << lower;
        EXPECT_GT(InternedString::Parse(higher).CompareTo(InternedString::Parse(lower)), 0) << higher;
    }
    // Ill-formed UTF-8 reads as a replacement character, which sorts after the letters.
    EXPECT_EQ(InternedString::Parse("\xFF").CompareTo(InternedString::Parse("\uFFFD")), 0);
    EXPECT_GT(InternedString::Parse("\xFF").CompareTo(InternedString::Parse("z")), 0);
    // Two instances, yet one text to a reader.
    EXPECT_EQ(InternedString::Parse("\u00E9").CompareTo(InternedString::Parse("e\u0301")), 0);
    // Null sorts before the empty text, and the empty text before "a", so the two stay distinct in
    // order as well as in equality.
    EXPECT_LT(InternedString::Null.CompareTo(InternedString::Empty), 0);
    EXPECT_LT(InternedString::Empty.CompareTo(InternedString::Parse("a")), 0);
    EXPECT_GT(InternedString::Parse("a").CompareTo(InternedString::Null), 0);
    EXPECT_EQ(InternedString::Null.CompareTo(InternedString::Null), 0);
}

TEST_F(ToolingTest, EnumNamesParseInAnyCase) {
    EXPECT_EQ(EnumParseCache::Parse<Shape>("sQUARE"), Shape::Square);
    EXPECT_THROW(EnumParseCache::Parse<Shape>("Oval"), ArgumentException);
}

}  // namespace
}  // namespace Tav::Testing
