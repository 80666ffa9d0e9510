/*
 * Exercises the client helpers: text formatting, preferences and the settings built on them,
 * reactive operators, the safe-area layout and text entry. The formatting cases call plain
 * functions with a tiny localization, so the expected texts show bare unit letters. The other
 * cases run on a fixture through which they advance time, type and press keys. Settings write
 * through the same preferences object that a test can read directly, which exposes the stored form
 * of a value.
 */
#include "engine/canvas/rect_transform.h"
#include "engine/scene/scene_node.h"
#include "engine/system/preferences.h"
#include "rules/client/keyboard_wrap.h"
#include "rules/client/observable_extensions.h"
#include "rules/client/text_format_utils.h"
#include "rules/client/ui_utilities.h"
#include "services/localization/localization.h"
#include "support/rules/meta_test.h"

namespace Tav::Kel {
namespace {

using testing::ElementsAre;
using Client = MetaTest;

/// Translates an id to what follows its last underscore.
class LastWordLocalization final : public ILocalization {
public:
    const Locale& locale() const override { throw NotSupportedException(); }
    Disposable stringsChanged(std::function<void()>) override { return EmptyDisposable(); }
    bool TryGetString(const LocalizedStringId&, std::string&) const override { return false; }
    bool Contains(const LocalizedStringId&) const override { return true; }
    std::string GetString(const LocalizedStringId& id) const override {
        // Takes a single character, so an id ending in "_DAY" gives "D". Without an underscore,
        // rfind returns npos, adding 1 wraps it to 0, and the id's first character comes back.
        return id.id().substr(id.id().rfind('_') + 1, 1);
    }
};

TEST(TextFormat, TimeShowsItsTwoLargestUnits) {
    // A zero second unit is dropped, not replaced by the next smaller one: 1 day and 30 minutes is
    // "1D", and 7245 seconds, 2 hours and 45 seconds, is "2H".
    const std::pair<int, const char*> cases[] = {
        {86400 + 1800, "1D"}, {86400 + 5 * 3600, "1D 5H"}, {7245, "2H"}, {61, "1M 1S"}, {0, "0S"},
        {-90, "-30S"}};
    for (const auto& [seconds, text] : cases) {
        EXPECT_EQ(
            TextFormatUtils::FormatTimeLeftString(TimeSpan::FromSeconds(seconds), LastWordLocalization()),
            text);
    }
}

TEST(TextFormat, CountsAreShortenedFromAMillion) {
    // The unit is chosen before rounding to four digits, so 999'999'999 stays in millions and
    // becomes "1000M" rather than "1G".
    const std::pair<int64_t, const char*> cases[] = {
        {999'999, "999 999"},   {-1234, "-1 234"},          {1'000'000, "1M"},    {1'234'567, "1.235M"},
        {999'999'999, "1000M"}, {12'345'678'901, "12.35G"}, {INT64_MAX, "9.223E"}};
    for (const auto& [count, text] : cases) {
        EXPECT_EQ(
            TextFormatUtils::FormatCountToShortFormat(count, LastWordLocalization()).ConvertToPlainStyle(),
            text);
    }
    // Without ConvertToPlainStyle the size tags around the unit letter remain in the text.
    EXPECT_EQ(TextFormatUtils::FormatCountToShortFormat(5'500'000, LastWordLocalization()),
              "5.5<SIZE=85%>M<SIZE=100%>");
}

TEST_F(Client, PreferencesBelongToOnePlayerAndKeepTheFirstDefault) {
    EXPECT_EQ(prefs->GetLong("count", 7), 7);
    // The first read stored its default of 7, so a later default of 9 has no effect.
    EXPECT_EQ(prefs->GetLong("count", 9), 7);
    EXPECT_EQ(Preferences::GetString("count_" + PlayRules::playerId()), "7");
    EXPECT_EQ(Make<LocalClientPrefs>("other", nullptr)->GetLong("count", 9), 9);

    prefs->SetString("list", "[1,");
    // The stored list is cut short and can't be parsed, so the caller's default is returned and an
    // error is logged.
    EXPECT_THAT(prefs->GetValue<std::vector<int>>("list", {5}), ElementsAre(5));
    EXPECT_THAT(TakeErrors(), ElementsAre(testing::StartsWith("Temp workaround. FIXME!\n")));
}

TEST_F(Client, SettingsKeepTheirStoredForms) {
    const auto settings = Make<LocalClientPersistentSettings>(prefs);
    settings->DebugDisplayEnabled.SetValue(true);
    EXPECT_EQ(prefs->GetString("DebugDisplayEnabled"), "True");
    // The setting is stored as the text "True", which GetBool does not read as true. Read it
    // through the settings class, as the next check does.
    EXPECT_FALSE(prefs->GetBool("DebugDisplayEnabled"));
    EXPECT_TRUE(Make<LocalClientPersistentSettings>(prefs)->DebugDisplayEnabled.Value());

    settings->SetLastOnlineMatchRestoreRecord(RestoreMatchRecord{.startTime = Now(), .roomName = "room"});
    EXPECT_EQ(settings->LastOnlineMatchRestoreRecord().value().roomName, "room");
    settings->SetLastOnlineMatchRestoreRecord(std::nullopt);
    EXPECT_FALSE(settings->LastOnlineMatchRestoreRecord());
}

TEST_F(Client, PollRepeatsTheLatestValue) {
    const Subject<int> source;
    std::vector<int> seen;
    const Disposable poll =
        Poll(source, TimeSpan::FromSeconds(1)).Subscribe([&](int value) { seen.push_back(value); });
    // Nothing is emitted in this time because the source has no value yet. After the 4 arrives, it
    // is passed on without waiting for a period and then repeated twice within two seconds.
    Advance(1.5);
    source.OnNext(4);
    Advance(2);
    EXPECT_THAT(seen, ElementsAre(4, 4, 4));
}

TEST_F(Client, OwningOperatorsDisposeTheOldBeforeMakingTheNew) {
    std::string log;
    const auto make = [&](const std::string& name) {
        log += "+" + name;
        return MakeDisposable([&log, name] { log += "-" + name; });
    };
    for (const bool switching : {false, true}) {
        log.clear();
        const ReactiveProperty<std::string> source("A");
        const Disposable owner =
            switching ? SwitchDisposable(source, make).Subscribe([] {}) : ToSerialDisposable(source, make);
        source.SetValue("B");
        owner->Dispose();
        // "-A" comes before "+B": the old resource is released first, so two never exist at once.
        EXPECT_EQ(log, "+A-A+B-B");
    }
}

TEST_F(Client, TheSafeAreaInsetsAThirdOfTheLostWidth) {
    SceneNode& node = SceneNode::Create();
    RectTransform& rectangle = RectTransform::GetOrAdd(node);
    // The width loses 1000 - 910 = 90, and a third of it, 30, is inset on both sides. The height
    // loses 2000 - 1900 = 100, and each end takes half.
    node.AddComponent<SafeAreaAdjustRectTransform>().Adjust({1000, 2000}, {90, 0, 910, 1900});
    EXPECT_EQ(rectangle.offsetMin(), Vector2(30, 50));
    EXPECT_EQ(rectangle.offsetMax(), Vector2(-30, -50));
}

TEST_F(Client, TheKeyboardReturnsOnlySubmittedText) {
    const auto keyboard = Make<KeyboardWrap>();
    keyboard->SetCharacterLimit(4);
    EXPECT_THROW(keyboard->SetCharacterLimit(0), ArgumentException);
    keyboard->SetText("a");
    // With "a" preset and a limit of 4, typing "bcde" leaves "abcd". Return hands that over, while
    // Escape yields an empty text.
    for (const auto& [key, text] : {std::pair{KeyCode::Return, "abcd"}, {KeyCode::Escape, ""}}) {
        const Task<KeyboardResult> entry = keyboard->Open({});
        Step();
        Type("bcde");
        TapKey(key);
        EXPECT_EQ(entry.Result().text, text);
    }

    const CancellationTokenSource cancel;
    const Task<KeyboardResult> entry = keyboard->OpenSystemKeyboard(cancel.token());
    Type("b");
    cancel.Cancel();
    // The text starts from the preset "a" again, not from an earlier entry. Unlike Escape above,
    // cancelling through the token keeps what was typed.
    EXPECT_EQ(entry.Result().text, "ab");
    EXPECT_EQ(entry.Result().result, KeyboardWrap::KeyboardStatus::Cancel);
}

}  // namespace
}  // namespace Tav::Kel
