/*
 * Checks run-time type descriptions: registering classes and enums, finding them by name, using
 * their members and methods, converting values and reading text. RegisterAll feeds the global
 * registry before each test, and the tests then work through TypeOf or the member lookup of Tank.
 * Small classes with deliberate side effects, such as a setter that doubles, reveal whether access
 * went through the registered function or straight to the field.
 */
#include "runtime/reflection/type_registry.h"

#include <gmock/gmock.h>

#include "runtime/base/ordered_map.h"
#include "runtime/math/color.h"

namespace Tav {
namespace {

using testing::ElementsAre;

// The narrow underlying type sets the limits: -1 must survive conversion, and 300 does not fit.
enum class Gear : int8_t { Reverse = -1, Idle, Drive };
// Top is left out when the flags are registered, so a value containing it has no complete spelling
// in names.
enum class Sides { None = 0, Left = 1, Right = 2, Top = 4 };

struct INamed : virtual Object {
    virtual std::string name() const = 0;
};

struct Machine : virtual Object {
    int weight = 1;
};

// Both branches inherit Object virtually, so a Tank has a single Object part and its bases lie at
// different addresses. A pointer to one base can't simply be reinterpreted as another, which is
// what the tests through interfaces exercise.
struct Tank : Machine, INamed {
    static inline int woundDown = 0;

    Gear gear = Gear::Idle;
    Vector3 position;
    bool wasConstructed = false;

    std::string name() const override { return "tank"; }
    // Doubling makes the setter visible: a write of 2 that reaches the field directly would stay
    // 2.
    void SetPosition(Vector3 value) { position = value * 2; }
    int Tow(const Ptr<Machine>& other, float factor) { return static_cast<int>(other->weight * factor); }
    // Ignores its argument and raises the weight, which gives a method without a result something
    // to check.
    void Rename(std::string_view) { ++weight; }
    // Locking succeeds only once a shared owner exists, which is never the case inside a
    // constructor. The flag therefore proves that this hook ran after ownership was set up.
    void OnConstructed() override { wasConstructed = weak_from_this().lock() != nullptr; }
    void OnLastOwnerGone() override { ++woundDown; }
};

struct UnregisteredTank : Tank {};

struct Sorted {
    int medals = 0, medal_id = 0, Zeta = 0, moved = 0, late = 0, derived = 0;
};

// Tank comes before its bases on purpose of the lookup rules: a base may be registered later and
// its members must still be found. `isHeavy` has a getter only, so setting it has to fail.
void RegisterAll(TypeRegistry& types) {
    types.Class<Tank, Machine, INamed>("RegistryTest.Tank")
        .Member<&Tank::gear>("gear")
        .Property<&Tank::position, &Tank::SetPosition>("position")
        .Property<[](const Tank& tank) { return tank.weight > 5; }>("isHeavy")
        .Method<&Tank::Tow>("Tow")
        .Method<&Tank::Rename>("Rename");
    types.Class<Machine>("RegistryTest.Machine").Member<&Machine::weight>("weight");
    types.Class<INamed>("RegistryTest.INamed").Property<&INamed::name>("name");
    types.Enum<Gear>("Gear", {{"Drive", Gear::Drive}, {"Idle", Gear::Idle}, {"Reverse", Gear::Reverse}});
    types.Flags<Sides>("Sides", {{"None", Sides::None}, {"Left", Sides::Left}, {"Right", Sides::Right}});
    // clang-format off
    types.Class<Sorted>("RegistryTest.Sorted")
        .Member<&Sorted::medals>("medals")
        .Member<&Sorted::medal_id>("medal_id")
        .Member<&Sorted::Zeta>("Zeta")
        .Member<&Sorted::moved>("moved").SortAs("a")
        .Member<&Sorted::late>("zz").AsProperty()
        .Member<&Sorted::derived>("derived").ReadOnly();
    // clang-format on
}

std::vector<std::string> Names(const std::vector<const MemberInfo*>& members) {
    std::vector<std::string> names;
    for (const MemberInfo* member : members) names.push_back(member->name);
    return names;
}

class TypeRegistryTest : public testing::Test {
protected:
    TypeRegistryTest() { RegisterAll(types); }

    static const MemberInfo& Member(const char* name) { return Require(TypeOf<Tank>().FindMember(name)); }

    TypeRegistry& types = TypeRegistry::Global();
};

// The constructor has already registered everything once, so this repeats it. Members must not
// double; a class's own come first, followed by those of its bases in the order they were listed.
TEST_F(TypeRegistryTest, RegisteringAgainOrBeforeTheBaseChangesNothing) {
    RegisterAll(types);
    EXPECT_THAT(Names(TypeOf<Tank>().AllMembers()),
                ElementsAre("gear", "position", "isHeavy", "Tow", "Rename", "weight", "name"));
    EXPECT_EQ(types.FindByFullName("RegistryTest.Tank"), &TypeOf<Tank>());
    // Lookup by short name is limited to types that fit the given base: Tank is an INamed, Machine
    // is not and gives null.
    EXPECT_EQ(types.Find("Tank", TypeOf<INamed>()), &TypeOf<Tank>());
    EXPECT_EQ(types.Find("Machine", TypeOf<INamed>()), nullptr);
    EXPECT_EQ(TypeOf<Gear>().enumInfo.entries.size(), 3u);
}

// "zz" leads because it is marked as a property, "moved" sorts as "a", and the read-only "derived"
// is left out. Folding must go to lower case: the underscore (95) precedes 's' (115) but follows
// 'S' (83), so upper case would put "medals" before "medal_id". Without folding, "Zeta" would come
// ahead of the lower-case names.
TEST_F(TypeRegistryTest, TheBinaryOrderFoldsCaseAndPutsPropertiesFirst) {
    EXPECT_THAT(Names(BinaryMembersOf(TypeOf<Sorted>())),
                ElementsAre("zz", "moved", "medal_id", "medals", "Zeta"));
}

TEST_F(TypeRegistryTest, CreatesAnObjectAsMakeDoes) {
    // The counter is static and may already have been raised by other tests, so only the
    // difference counts.
    const int before = Tank::woundDown;
    std::shared_ptr<void> created = TypeOf<Tank>().Create();
    // A cast from void pointer adjusts nothing, so Create has to return the address of the Tank
    // itself and not of one of its bases.
    EXPECT_TRUE(static_cast<Tank*>(created.get())->wasConstructed);
    created.reset();
    EXPECT_EQ(Tank::woundDown, before + 1);
    EXPECT_THROW(TypeOf<INamed>().Create(), NotSupportedException);
}

// The pointer is typed as INamed, yet `weight` belongs to Machine, so the access has to find its
// way across the object. Writing 9.7 to an int keeps 9, which then makes `isHeavy` true.
TEST_F(TypeRegistryTest, MembersWorkThroughAnyBaseAndRefuseAnotherClass) {
    UnregisteredTank tank;
    const TypedPtr viaInterface = TypedPtrTo<INamed>(tank);
    Member("weight").Set(viaInterface, Value::From(9.7f));
    EXPECT_EQ(tank.weight, 9);
    EXPECT_EQ(Member("isHeavy").Get(viaInterface), Value::From(true));
    EXPECT_EQ(Member("name").Get(TypedPtrTo<Object>(tank)).ToString(), "tank");

    // Update edits a copy and writes it back through the setter, so y = 2 ends up as 4.
    Member("position").Update(viaInterface, [](void* address) { static_cast<Vector3*>(address)->y = 2; });
    EXPECT_EQ(tank.position.y, 4);

    Machine machine;
    // The three refusals differ: an object of the wrong class, a property without a setter, and
    // text, which is not parsed into a number.
    EXPECT_THROW(Member("gear").Get(TypedPtrTo(machine)), InvalidCastException);
    EXPECT_THROW(Member("isHeavy").Set(viaInterface, Value::From(true)), InvalidOperationException);
    EXPECT_THROW(Member("weight").Set(viaInterface, Value::From("9")), InvalidCastException);
}

TEST_F(TypeRegistryTest, MethodsConvertTheirArguments) {
    Tank tank;
    // Wrapped as a pointer to Object, so Tow must cast it down to Machine. The weight of 1 times
    // 7, converted to float, gives 7.
    const Value towed = Value::From(Ptr<Object>(Make<Tank>()));
    EXPECT_EQ(Member("Tow").Invoke(TypedPtrTo(tank), std::array{towed, Value::From(7)}).Get<int>(), 7);
    // A void method returns a null Value. Its effect shows in the weight, which goes from 1 to 2.
    EXPECT_TRUE(Member("Rename").Invoke(TypedPtrTo(tank), std::array{Value::From("x")}).IsNull());
    EXPECT_EQ(tank.weight, 2);
    EXPECT_THROW(Member("Tow").Invoke(TypedPtrTo(tank), std::array{towed}), ArgumentException);
}

// Numbers too large for the target are clamped, so 1e20 becomes 32767. An empty Value becomes an
// empty optional, and vectors convert element by element. One enum never turns into another, and a
// pointer is cast down only if the object really is of that type.
TEST_F(TypeRegistryTest, ValuesConvertOnlyWhereNothingIsReinterpreted) {
    EXPECT_EQ(Value::From(1e20).To<int16_t>(), 32767);
    EXPECT_EQ(Value::From(-1).To<Gear>(), Gear::Reverse);
    EXPECT_EQ(Value::From(3).To<std::optional<float>>(), 3.0f);
    EXPECT_EQ(Value().To<std::optional<float>>(), std::nullopt);
    EXPECT_THAT(Value::From(std::vector{1, 2}).To<std::vector<double>>(), ElementsAre(1.0, 2.0));
    EXPECT_THROW(Value::From(Gear::Idle).To<Sides>(), InvalidCastException);
    EXPECT_THROW(Value::From(Make<Machine>()).To<Ptr<Tank>>(), InvalidCastException);
    EXPECT_THROW(Value::From(1).ToObject(), InvalidCastException);

    const Ptr<Tank> tank = Make<Tank>();
    // Starts from a raw pointer to one base and arrives at a shared pointer to its sibling INamed,
    // both belonging to the same tank.
    EXPECT_EQ(Value::From(static_cast<const Machine*>(tank.get())).To<Ptr<INamed>>(), tank);
}

// Asking for a mutable address must give the copy storage of its own before anything is written,
// or the original would read "texts" as well.
TEST_F(TypeRegistryTest, CopiesOfAValueDoNotSeeEachOthersChanges) {
    const Value original = Value::From("text");
    Value copy = original;
    *static_cast<std::string*>(copy.MutableAddress()) += "s";
    EXPECT_EQ(original.ToString(), "text");
    EXPECT_EQ(copy.ToString(), "texts");
}

TEST_F(TypeRegistryTest, TextFormsReadBack) {
    // Each row holds type, input and expected output. Numbers without a matching name stay
    // numbers: 5 is Left plus the unregistered Top. Flags come back with Left first whatever the
    // input order, vectors accept commas and repeated spaces, and a colour without alpha becomes
    // opaque.
    const std::tuple<const TypeInfo*, const char*, const char*> cases[] = {
        {&TypeOf<Gear>(), "Reverse", "Reverse"},
        {&TypeOf<Gear>(), "7", "7"},
        {&TypeOf<Sides>(), "Right,Left", "Left, Right"},
        {&TypeOf<Sides>(), "5", "5"},
        {&TypeOf<Sides>(), "0", "None"},
        {&TypeOf<Vector3>(), "1, 2.5  -3", "1 2.5 -3"},
        {&TypeOf<Color>(), "#ff0000", "1 0 0 1"},
        {&TypeOf<Color32>(), "1 2 3", "1 2 3 255"},
        {&TypeOf<std::optional<uint8_t>>(), "200", "200"}};
    for (const auto& [type, text, expected] : cases) {
        Value value = Value::Default(*type);
        type->Parse(value.MutableAddress(), text);
        EXPECT_EQ(value.ToString(), expected);
    }

    Gear gear{};
    Vector3 vector;
    // Names are matched with case, 300 exceeds the 127 an int8_t can hold, and a vector needs its
    // three components.
    EXPECT_THROW(TypeOf<Gear>().Parse(&gear, "drive"), FormatException);
    EXPECT_THROW(TypeOf<Gear>().Parse(&gear, "300"), OverflowException);
    EXPECT_THROW(TypeOf<Vector3>().Parse(&vector, "1 2"), FormatException);
}

TEST_F(TypeRegistryTest, CollectionAccessIsChecked) {
    OrderedMap<std::string, int> map;
    const TypeInfo& type = TypeOf<decltype(map)>();
    const std::string key = "a";
    *static_cast<int*>(type.Insert(&map, &key)) = 4;
    EXPECT_EQ(map.at("a"), 4);
    EXPECT_EQ(type.Insert(&map, &key), nullptr);
    EXPECT_THROW(type.ItemAt(&map, 1), ArgumentOutOfRangeException);

    // The size of an array is part of its type, so a resize to 3 is refused.
    std::array<int, 2> array{};
    EXPECT_THROW(TypeOf<decltype(array)>().Resize(&array, 3), ArgumentOutOfRangeException);
}

}  // namespace
}  // namespace Tav
