/*
 * Tests how a locale is matched and how its string table is loaded, read and replaced. The fixture
 * writes a small map from locales to folders, along with the string files, and loads tables from
 * them. A table can be given a new source and locale later, upon which it tells its subscribers;
 * the failure cases fix what remains of the old state.
 */
#include "services/localization/localization.h"

#include "runtime/reflection/type_of.h"
#include "services/localization/localization_source.h"
#include "support/engine/engine_test.h"

namespace Tav {
namespace {

using testing::HasSubstr;
using testing::StrEq;
using testing::ThrowsMessage;

TEST(LocaleTest, ScoresAndChoosesMatches) {
    // The parts of a locale are worth 1000, 100 and 10, the language most; a wildcard earns half,
    // and two absent parts count as equal. So "*" against "fr" gives 500 + 100 + 10 = 610. One
    // part that differs makes the whole score 0, as "zh" lacks the script of "zh-Hans".
    const std::tuple<const char*, const char*, int> scores[] = {
        {"en", "en", 1110},    {"*", "fr", 610},          {"zh", "zh-Hans", 0},
        {"en_US", "en_GB", 0}, {"*-*_*", "zh-Hans", 555}, {"zh-*_*", "zh-Hans", 1055},
        {"en", "fr", 0},
    };
    for (const auto& [a, b, score] : scores) {
        EXPECT_EQ(LocaleExtensions::Match(Locale::Parse(a), Locale::Parse(b)), score) << a << " " << b;
    }
    const std::vector<Locale> offered = {{"*"}, {"en"}, {"en"}};
    // Of two equal scores the first wins, hence index 1 and not 2. The wildcard at 0 is used when
    // nothing fits better, and -1 means that each score was 0.
    EXPECT_EQ(LocalizationHelper::FindBestMatchForLocaleInList({"en"}, offered), 1);
    EXPECT_EQ(LocalizationHelper::FindBestMatchForLocaleInList({"fr"}, offered), 0);
    EXPECT_EQ(LocalizationHelper::FindBestMatchForLocaleInList({"zh", "Hans"}, offered), -1);
    EXPECT_EQ(LanguageTables::localesToLanguages().size(), 34u);
}

class LocalizationTest : public Testing::EngineTest {
protected:
    LocalizationTest() {
        // The entry for "fr" names a folder that has no files, which lets a test reach a failure
        // after the map itself has loaded.
        WriteAsset("Texts/map.xml", R"(<Assets><LocaleMap name="Map"><localeMap>
            <Pair locale="en" file="en"/><Pair locale="de" file="de"/><Pair locale="fr" file="none"/>
            </localeMap></LocaleMap></Assets>)");
        WriteAsset("Texts/en/a.xml",
                   R"(<Strings><S id="go">Go&#10;$on</S><S id="go" context="x">Run</S></Strings>)");
        WriteAsset("Texts/en/b.xml", R"(<Strings><S id="rich"><![CDATA[<b>{n}</b>]]></S></Strings>)");
        WriteAsset("Texts/de/a.xml", R"(<Strings><S id="go">Los</S></Strings>)");
    }

    static Ptr<Localization> Load(const Locale& locale, const char* map = "Texts/Map") {
        return Make<Localization>(locale, Make<ResourcesLocalizationSource>(map));
    }
};

TEST_F(LocalizationTest, ATableIsAllTheFilesOfItsFolder) {
    const Ptr<Localization> table = Load({"en"});
    EXPECT_EQ(table->GetString("go"), "Go\n$on");
    EXPECT_EQ(table->GetString("rich"), "<b>{n}</b>");

    // The text form of a key puts the context after a bar. The same id without a context is a
    // separate entry, "Go" rather than "Run".
    LocalizedStringId key;
    TypeOf<LocalizedStringId>().Parse(&key, "go|x");
    EXPECT_EQ(table->GetString(key), "Run");
}

TEST_F(LocalizationTest, AMissingStringShowsItsIdOrThrows) {
    const Ptr<Localization> table = Load({"de"});
    EXPECT_EQ(GetStringSafe(*table, "rich"), "rich");
    EXPECT_EQ(GetStringSafe(*table, "rich", "other"), "other");
    EXPECT_EQ(GetStringSafe(*table, {}), "Null Localize ID");
    // The entry exists in English, but there is no fallback to another locale. The empty context
    // leaves two spaces in the message.
    EXPECT_THAT([&] { table->GetString("rich"); },
                ThrowsMessage<LocalizationEntryNotFoundException>(
                    StrEq("Entry with id :rich and context:  cannot be found for locale de")));
}

TEST_F(LocalizationTest, AFailedLoadSaysWhyAndKeepsTheOldTable) {
    EXPECT_THROW(Load({"en"}, "Texts/Nothing"), FailedToLoadLocaleMapException);
    EXPECT_THAT([] { Load({"zh", "Hans"}); },
                ThrowsMessage<FailedToFindFileForLocale>(testing::EndsWith(":zh-Hans")));
    const Ptr<Localization> table = Load({"de"});
    EXPECT_THAT([&] { table->SetSourceAndLocale({"fr"}, table->source()); },
                ThrowsMessage<FailedToLoadLocalizationContainerException>(HasSubstr("path: Texts/none")));
    EXPECT_EQ(table->GetString("go"), "Los");
    // The failed change keeps the strings but not the locale, which already reads "fr". Code that
    // handles the exception cannot infer the language of the strings from it.
    EXPECT_EQ(table->locale().language, "fr");
}

TEST_F(LocalizationTest, AnIdGivenTwiceNamesBothFiles) {
    WriteAsset("Texts/de/b.xml", "<Strings>\n<S id=\"go\">Ab</S></Strings>");
    Start();
    EXPECT_THAT(
        [] { Load({"de"}); },
        ThrowsMessage<AssetException>(StrEq("Texts/de/b.xml:2: 'go' is defined already, in Texts/de/a.xml")));
}

TEST_F(LocalizationTest, ChangesToTheSubscribersWaitForTheEndOfTheRound) {
    const Ptr<Localization> table = Load({"en"});
    std::string calls;
    Disposable removed;
    Disposable added;
    const Disposable first = table->stringsChanged([&] {
        calls += "1";
        removed = nullptr;
        // The check keeps the second round from adding another subscriber.
        if (!added) added = table->stringsChanged([&] { calls += "3"; });
        EXPECT_THROW(table->SetSourceAndLocale({"en"}, table->source()), SettingSourceAndLocaleException);
    });
    removed = table->stringsChanged([&] { calls += "2"; });
    table->SetSourceAndLocale({"de"}, table->source());
    table->SetSourceAndLocale({"en"}, table->source());
    // The first round calls 1 and 2, though 2 was removed during it, and leaves out 3, which was
    // added during it. The second round calls 1 and 3.
    EXPECT_EQ(calls, "1213");
}

TEST_F(LocalizationTest, TheGamesMapServesEveryLanguage) {
    for (const auto& [name, locale] : LanguageTables::languagesToLocales()) {
        // Whichever language is asked for, the map leads to the "en" resource.
        EXPECT_EQ(Load(locale, "Localization/LocaleMap")->source()->localizationResourceName(), "en") << name;
    }
}

}  // namespace
}  // namespace Tav
