/*
 * Checks the facets, which give access to reactive members whose types are known only at run time.
 * Members of Shop are registered by name, looked up through the type registry, and either
 * classified by declared type alone or read from `shop` as a Value and wrapped in a facet. What is
 * done through a facet must show on the original member, and the other way round, so the tests act
 * on one side and look at the other.
 */
#include "runtime/reflection/facets.h"

#include <gmock/gmock.h>

#include "runtime/reactive/reactive_collection.h"
#include "runtime/reflection/type_registry.h"

namespace Tav {
namespace {

using testing::ElementsAre;

struct IHint : virtual Object {};
struct Hint : IHint {};

// Unlike `prices`, this list brings its own `selectionIndex`, which makes it count as a selection
// list as well as a list.
struct HintList : virtual Object, ReactiveCollection<Ptr<Hint>> {
    ReactiveProperty<int> selectionIndex{-1};
};

// Offers members of different shapes. `isOpen` must stay above `buy`, since members are
// initialized in declaration order and the command takes it as its condition. `tips` captures
// `this`, so it works only while this object stays where it is.
struct Shop : virtual Object {
    ReactiveProperty<int> coins{1200};
    ReactiveProperty<bool> isOpen{false};
    ReactiveCommand<> buy{isOpen};
    Subject<Ptr<Hint>> hint;
    Observer<int> tips{[this](int tip) { tipped += tip; }};
    Observable<int> unset;
    Ptr<HintList> hints = Make<HintList>();
    ReactiveCollection<int> prices;
    int tipped = 0;

    Observable<float> halfCoins() const {
        return coins.Select([](int count) { return count / 2.0f; });
    }
    // The return type hides the writable property behind its read-only base. The declared type
    // decides what a facet allows, so this counts as a stream but not as a property.
    const ReadOnlyReactiveProperty<bool>& openState() const { return isOpen; }
};

class FacetsTest : public testing::Test {
protected:
    // Runs before each test against the one global registry, so registering the same types
    // repeatedly has to be harmless.
    FacetsTest() {
        TypeRegistry& types = TypeRegistry::Global();
        types.Class<Hint, IHint>("FacetsTest.Hint");
        types.Class<Shop>("FacetsTest.Shop")
            .Member<&Shop::coins>("coins")
            .Member<&Shop::buy>("buy")
            .Member<&Shop::hint>("hint")
            .Member<&Shop::tips>("tips")
            .Member<&Shop::unset>("unset")
            .Member<&Shop::hints>("hints")
            .Member<&Shop::prices>("prices")
            .Member<&Shop::tipped>("tipped")
            .Property<&Shop::halfCoins>("halfCoins")
            .Property<&Shop::openState>("openState");
    }

    // Needs no object, because shapes are judged by type alone, whereas Get reads from `shop`.
    // Both expect a name registered in the constructor.
    static const TypeInfo& Declared(const char* name) { return *TypeOf<Shop>().FindMember(name)->type; }
    Value Get(const char* name) { return TypeOf<Shop>().FindMember(name)->Get(TypedPtrTo(shop)); }

    Shop shop;
};

TEST_F(FacetsTest, TheDeclaredTypeTellsTheShape) {
    const std::pair<bool (*)(const TypeInfo&), const char*> shapes[] = {
        {Facets::IsStream, "stream "},
        {Facets::IsPlainStream, "plain "},
        {Facets::IsProperty, "property "},
        {Facets::IsCommand, "command "},
        {Facets::IsSink, "sink "},
        {Facets::IsList, "list "},
        {Facets::IsSelectionList, "selection "}};
    // Expected texts list the labels in the order of `shapes`. `hints` is declared as a pointer to
    // a list and is still recognized as one. `halfCoins` is a bare Observable and thus the only
    // plain stream here, and the ordinary int `tipped` matches nothing.
    const std::pair<const char*, const char*> cases[] = {{"coins", "stream property "},
                                                         {"buy", "stream command "},
                                                         {"hint", "stream sink "},
                                                         {"tips", "sink "},
                                                         {"prices", "list "},
                                                         {"hints", "list selection "},
                                                         {"halfCoins", "stream plain "},
                                                         {"openState", "stream "},
                                                         {"tipped", ""}};
    for (const auto& [name, expected] : cases) {
        std::string found;
        for (const auto& [hasShape, label] : shapes) found += hasShape(Declared(name)) ? label : "";
        EXPECT_EQ(found, expected) << name;
    }
    // A stream of pointers also passes as a stream of any base of its element, here IHint and
    // Object. Numbers get no such leeway: an int stream is not a float stream, even though the
    // values could be converted.
    EXPECT_TRUE(Facets::IsStreamOf(Declared("hint"), TypeOf<Ptr<IHint>>()));
    EXPECT_TRUE(Facets::IsStreamOf(Declared("hint"), TypeOf<Ptr<Object>>()));
    EXPECT_FALSE(Facets::IsStreamOf(Declared("hint"), TypeOf<Ptr<Shop>>()));
    EXPECT_FALSE(Facets::IsStreamOf(Declared("coins"), TypeOf<float>()));
}

// Subscribing replays 1200 / 2 as 600.0, and setting 5 gives 2.5, so the fraction survives the
// trip through Value. The int64 is converted to the property's int on the way in and reads back
// equal to an int 5.
TEST_F(FacetsTest, StreamsKeepNumbersAndUpcastPointers) {
    std::vector<std::string> texts;
    const Disposable halves = Facets::StreamOf(Get("halfCoins")).Subscribe([&](const Value& value) {
        texts.push_back(value.ToString("F1"));
    });
    PropertyFacet(Get("coins")).Set(Value::From(int64_t{5}));
    EXPECT_THAT(texts, ElementsAre("600.0", "2.5"));
    EXPECT_EQ(PropertyFacet(Get("coins")).Get(), Value::From(5));

    std::vector<Ptr<IHint>> seen;
    const Disposable hints = Facets::StreamOf<Ptr<IHint>>(Get("hint")).Subscribe([&](const Ptr<IHint>& hint) {
        seen.push_back(hint);
    });
    const Ptr<Hint> hint = Make<Hint>();
    shop.hint.OnNext(hint);
    // Emitting without a value sends the element type's empty form, a null pointer for this
    // stream.
    SinkFacet(Get("hint")).OnNext();
    EXPECT_THAT(seen, ElementsAre(hint, nullptr));

    // Two cases are kept apart: a member of stream type that holds no stream gives a null stream,
    // while a member that is no stream at all is an invalid cast.
    EXPECT_TRUE(Facets::StreamOf(Get("unset")).IsNull());
    EXPECT_THROW(Facets::StreamOf(Get("tipped")), InvalidCastException);
    EXPECT_THROW(PropertyFacet(Get("openState")), InvalidCastException);
}

// The facet runs the command while the purchase is counted on `shop.buy` itself, so both must
// share one state. The first Execute is refused because `isOpen` starts as false, leaving `bought`
// at 1, and the gate reports false on subscribing and true after the change.
TEST_F(FacetsTest, CommandsAndSinksReachTheOriginal) {
    int bought = 0;
    std::vector<bool> states;
    const CommandFacet buy(Get("buy"));
    const Disposable purchases = shop.buy.Subscribe([&] { ++bought; });
    const Disposable gate = buy.canExecute().Subscribe([&](bool state) { states.push_back(state); });
    EXPECT_FALSE(buy.Execute());
    shop.isOpen.SetValue(true);
    EXPECT_TRUE(buy.Execute());
    EXPECT_EQ(bought, 1);
    EXPECT_THAT(states, ElementsAre(false, true));

    SinkFacet(Get("tips")).OnNext(Value::From(3));
    EXPECT_EQ(shop.tipped, 3);
}

TEST_F(FacetsTest, AListReportsIndexesAndSharesItsSelection) {
    const ListFacet list(Get("hints"));
    std::vector<std::string> log;
    const auto record = [&](std::string change) {
        // `change` is copied because the returned lambda outlives this call; `log` is taken by
        // reference so that entries reach the one vector.
        return [&log, change](int index) { log.push_back(change + std::to_string(index)); };
    };
    // The facet reports positions, not items. A move carries a pair of indexes whose second is the
    // destination, so Move(0, 1) is logged as "moveTo1".
    const Disposable subscriptions[] = {
        list.ObserveAdd().Subscribe(record("add")), list.ObserveRemove().Subscribe(record("remove")),
        list.ObserveReplace().Subscribe(record("replace")),
        list.ObserveMove().Subscribe([&](std::pair<int, int> move) { record("moveTo")(move.second); }),
        list.ObserveReset().Subscribe([&] { log.push_back("reset"); })};

    const Ptr<Hint> kept = Make<Hint>();
    shop.hints->Add(Make<Hint>());
    shop.hints->Add(Make<Hint>());
    shop.hints->Set(0, kept);
    shop.hints->Move(0, 1);
    // `kept` replaced the item at 0 and then moved to 1, so removing index 0 takes the other hint
    // and `kept` slides back to 0.
    shop.hints->RemoveAt(0);
    EXPECT_EQ(list.Count(), 1);
    EXPECT_EQ(list.At(0).ToObject(), kept);
    shop.hints->Clear();
    EXPECT_THAT(log, ElementsAre("add0", "add1", "replace0", "moveTo1", "remove0", "reset"));

    // The facet hands out the list's own selection property, not a copy, so the write is visible
    // in `hints`. A list without one yields an empty result.
    list.selectionIndex()->SetValue(2);
    EXPECT_EQ(shop.hints->selectionIndex.Value(), 2);
    EXPECT_FALSE(ListFacet(Get("prices")).selectionIndex());
}

}  // namespace
}  // namespace Tav
