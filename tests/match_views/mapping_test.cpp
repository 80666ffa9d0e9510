/*
 * Checks how keyed lists of items become views, and in which order the update phases run. A test
 * changes the shared list property, the mapping under test reacts at once, and callbacks append to
 * one log. Comparing the whole log pins down the order of making, updating and removing as well as
 * the results.
 */
#include "match_views/view_lifecycle.h"
#include "match_views/view_utility.h"
#include "match_views/visual_effects_mapping.h"
#include "support/engine/engine_test.h"

namespace Tav::Kel {
namespace {

using testing::ElementsAre;

/// An item's key is its first letter.
class MappingTest : public Testing::EngineTest {
protected:
    static char KeyOf(const std::string& item) { return item[0]; }

    // The returned disposable holds its own copy of the item, since it logs the removal long after
    // the caller's reference may be gone.
    Disposable View(const std::string& item) {
        log.push_back("+" + item);
        return MakeDisposable([this, item] { log.push_back("-" + item); });
    }

    std::vector<std::string> log;
    ReactiveProperty<std::vector<std::string>> items{{"a1", "b1"}};
};

TEST_F(MappingTest, PhasesRunInTheirOrderWhateverTheOrderOfSubscribing) {
    using enum ViewLifecycle::Phase;
    CompositeDisposable subscriptions;
    ViewLifecycle::EveryUpdate(HUD).Subscribe(subscriptions, [&] { log.push_back("hud"); });
    ViewLifecycle::EveryUpdate(Camera).Subscribe(subscriptions, [&] { log.push_back("camera"); });
    // Inside this test View names the phase, because the block's using declaration hides the
    // fixture's method.
    ViewLifecycle::EveryUpdate(View).Subscribe(subscriptions, [&] { log.push_back("view"); });
    Step();
    subscriptions.Clear();
    Step();
    ViewLifecycle::EveryUpdate(Cheats).Subscribe(subscriptions, [&] { log.push_back("cheats"); });
    Step();
    EXPECT_THAT(log, ElementsAre("view", "camera", "hud", "cheats"));
}

TEST_F(MappingTest, MakesBeforeItDisposesAndOffersRefusedItemsAgain) {
    const auto mapping = Make<VisualEffectsMapping<char, std::string>>(
        items, &KeyOf, [&](const std::string& item) { return item == "x1" ? nullptr : View(item); });
    items.SetValue({"b2", "c1", "x1"});
    // Key x was refused as x1, so x2 is offered and makes a view. Keys b and c are still held and
    // make nothing, which is why b is later logged as b1.
    items.SetValue({"x2", "b3", "c1"});
    mapping->Dispose();
    items.SetValue({"d1"});
    EXPECT_THAT(log, ElementsAre("+a1", "+b1", "+c1", "-a1", "+x2", "-b1", "-c1", "-x2"));
}

TEST_F(MappingTest, FollowingViewsHearEveryListAndKeepTheLastState) {
    ReadOnlyReactiveProperty<std::string> a;
    const auto views = Make<FollowingViews<char, std::string>>(items, &KeyOf, [&](const auto& item) {
        if (item.Value() == "a1") a = item;
        return item.Subscribe([&](const std::string& state) { log.push_back(state); });
    });
    // Two items share key a and the first wins, so a2 is heard and a3 is not; b1 is heard again
    // although unchanged.
    items.SetValue({"a2", "a3", "b1"});
    items.SetValue({"b1", "c1"});
    EXPECT_THAT(log, ElementsAre("a1", "b1", "a2", "b1", "c1", "b1"));
    EXPECT_EQ(a.Value(), "a2");
}

TEST_F(MappingTest, BoundViewsFollowTheirItems) {
    const auto views = ViewUtility::BindViewCollection(
        items, &KeyOf,
        [&](const auto& item) {
            return item.Subscribe([&](const std::string& state) { log.push_back(state); });
        },
        [&](const Disposable&) { log.push_back("gone"); });
    // The view of a goes before b1 is published again, hence "gone" ahead of the last "b1".
    items.SetValue({"b1"});
    EXPECT_THAT(log, ElementsAre("a1", "b1", "gone", "b1"));
}

}  // namespace
}  // namespace Tav::Kel
