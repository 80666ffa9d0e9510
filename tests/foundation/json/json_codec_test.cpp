/*
 * Decodes and encodes a small zoo of types through the reflection registry and compares the
 * resulting texts exactly. The fixture registers the types and their members, then offers a codec
 * with list and dictionary converters and a reference document that touches each member of Farm.
 * Tests that need other options, such as full type names, indentation or a custom converter, build
 * a codec of their own. The rest covers skipped keys, broken input and objects that cannot be
 * written.
 */
#include "foundation/json/json_codec.h"

#include <gmock/gmock.h>

#include "foundation/json/translator.h"
#include "runtime/base/date_time.h"
#include "runtime/base/decimal.h"
#include "runtime/reflection/type_registry.h"

namespace Tav {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

enum class Mood { Calm, Angry };

struct Animal {
    virtual ~Animal() = default;

    std::string name;
    Ptr<Animal> friendOf;
};

struct Dog : Animal {
    // Shared by all tests in the process, so a test compares it with an earlier reading and not
    // with zero.
    static inline int constructed = 0;

    Dog() { ++constructed; }
    void SetAge(int years) { age = years; }

    int tricks = 0;
    int age = 0;
    int secret = 0;
};

// Deliberately left out of the registry, so that encoding one through an Animal pointer has to
// fail.
struct Stray : Animal {};

// The defaults are distinct and not zero, which makes a member that was left alone distinguishable
// from one that was cleared.
struct Fence {
    int height = 2;
    int length = 9;
};

struct Farm {
    Fence fence;
    Mood mood = Mood::Calm;
    float water = 0;
    uint8_t gates = 1;
    DateTime opened = DateTime::UnixEpoch();
    std::optional<std::string> motto;
    std::vector<Ptr<Animal>> animals;
    OrderedMap<int, Mood> moods;
    OrderedSet<std::string> tags{"default"};
    Value extra;
};

struct Kennel {
    const Dog* dog = nullptr;
};

/// Stands for every animal by its name, and knows one dog.
struct NameConverter : Converter {
    // SameOrDerived lets a converter declared for Animal also take the Dog pointer in Kennel.
    explicit NameConverter(const Dog& dog)
        : Converter(TypeOf<Animal>(), TypeMatching::SameOrDerived), dog(dog) {}

    // Reads the name as a plain string and answers with the known dog, or with a null pointer for
    // any other name.
    Value Read(JSON::Translator& translator, const TypeInfo&) override {
        return Value::From<const Animal*>(translator.ReadDefaultValue<std::string>() == dog.name ? &dog
                                                                                                 : nullptr);
    }
    // The value may point to a derived type, so it is cast to Animal through the type information
    // before the static_cast.
    void Write(JSON::Writer& writer, TypedPtr value, const TypeInfo* declaredType) override {
        writer.WriteValue(TypedPtrTo(static_cast<Animal*>(value.Cast(TypeOf<Animal>()))->name), declaredType);
    }

    // Held by reference: the dog has to outlive the converter and the codec that uses it.
    const Dog& dog;
};

class JsonCodecTest : public testing::Test {
protected:
    // Runs anew for each test against the same global registry, so registering a type again has to
    // be harmless.
    JsonCodecTest() {
        TypeRegistry& types = TypeRegistry::Global();
        types.Enum<Mood>("Mood", {{"Calm", Mood::Calm}, {"Angry", Mood::Angry}});
        types.Class<Animal>("Zoo.Animal").Member<&Animal::name>("name").Member<&Animal::friendOf>("friendOf");
        // readOnlyAge has a getter but no setter and is absent from the expected text. NotInJson
        // applies to the member named just before it, secret.
        types.Class<Dog, Animal>("Zoo.Dog")
            .Member<&Dog::tricks>("tricks")
            .Property<&Dog::age, &Dog::SetAge>("age")
            .Property<&Dog::age>("readOnlyAge")
            .Member<&Dog::secret>("secret")
            .NotInJson();
        types.Class<Fence>("Zoo.Fence").Member<&Fence::height>("height").Member<&Fence::length>("length");
        types.Class<Kennel>("Zoo.Kennel").Member<&Kennel::dog>("dog");
        types.Class<Farm>("Zoo.Farm")
            .Member<&Farm::fence>("fence")
            .Member<&Farm::mood>("mood")
            .Member<&Farm::water>("water")
            .Member<&Farm::gates>("gates")
            .Member<&Farm::opened>("opened")
            .Member<&Farm::motto>("motto")
            .Member<&Farm::animals>("animals")
            .Member<&Farm::moods>("moods")
            .Member<&Farm::tags>("tags")
            .Member<&Farm::extra>("extra");
    }

    JSONCodec codec{{.converters = {Make<IListConverter>(), Make<IDictionaryConverter>()}}};
    // Written exactly as Encode would write it, so a round trip can be compared character by
    // character. Members follow registration order in Farm, while Dog puts the property age before
    // the field tricks, and both before the inherited members. Integer map keys stand without
    // quotes, and a Mood without a name appears as its number in quotes, "9".
    const std::string farmText =
        R"({"fence":{"height":3,"length":4},"mood":"Angry","water":1E-05,"gates":200,)"
        R"("opened":"2020-02-03T04:05:06.0000007Z","motto":"null","animals":[)"
        R"({"@type":"Dog","age":5,"tricks":2,"name":"Rex","friendOf":{"name":"","friendOf":null}},null],)"
        R"("moods":{7:"Calm",-1:"9"},"tags":["null","a"],"extra":{"list":[1,1.50,true,"x",null]}})";
};

TEST_F(JsonCodecTest, ReadsAndWritesEveryKindOfMember) {
    const Farm farm = codec.Decode<Farm>(farmText);
    EXPECT_EQ(farm.motto, "null");
    // The last digit of .0000007 is one tick of 100 nanoseconds, hence seven ticks on top of the
    // whole second.
    EXPECT_EQ(farm.opened, DateTime(2020, 2, 3, 4, 5, 6) + TimeSpan(7));
    EXPECT_EQ(Cast<Dog>(farm.animals.at(0))->age, 5);
    const auto& list = farm.extra.Get<JSON::UntypedMap>().at(Value::From("list")).Get<JSON::UntypedList>();
    EXPECT_EQ(list[0], Value::From(int64_t{1}));
    // With no declared type to follow, a whole number becomes an int64_t and a fraction a Decimal.
    // The Decimal keeps its trailing zero, so 1.50 is not written back as 1.5.
    EXPECT_TRUE(list[1].Is<Decimal>());
    EXPECT_EQ(codec.Encode(farm), farmText);
}

TEST_F(JsonCodecTest, AbsentKeysKeepTheirDefaultsAndNullClears) {
    const auto farm = codec.Decode<Ptr<Farm>>(R"({"fence":{"height":3},"gates":null,"opened":"2020-02-03"})");
    EXPECT_EQ(farm->fence.length, 9);
    EXPECT_TRUE(farm->tags.contains("default"));
    // An explicit null resets the number to 0, whereas an absent key would have left the initial
    // 1.
    EXPECT_EQ(farm->gates, 0);
    EXPECT_EQ(farm->opened.ToIsoString(), "2020-02-03T00:00:00.0000000Z");
}

TEST_F(JsonCodecTest, TheTypePairAppearsOnlyWhereTheDeclaredTypeDiffers) {
    const Ptr<Animal> dog = Make<Dog>();
    // Without a declared type the root is written as what it is, with no type pair. Passing Animal
    // as the declared type, as below, is what brings the pair out.
    EXPECT_THAT(codec.Encode(dog), testing::StartsWith(R"({"age")"));
    EXPECT_THAT(codec.Encode(std::vector{Make<Dog>()}), testing::StartsWith(R"([{"age")"));

    JSONCodec fullNames({.useShortTypeNames = false, .polymorphicTypeKey = "$t"});
    const std::string text = fullNames.Encode(dog, &TypeOf<Animal>());
    EXPECT_THAT(text, testing::StartsWith(R"({"$t":"Zoo.Dog","age")"));
    EXPECT_NE(As<Dog>(fullNames.Decode<Ptr<Animal>>(text)), nullptr);
}

TEST_F(JsonCodecTest, BeautifiesAndOrdersOnRequest) {
    JSONCodec pretty({.beautify = true,
                      .typeMembersComparer = [](const auto& a, const auto& b) { return a.name > b.name; }});
    // The comparer sorts names in descending order, which puts length before height.
    EXPECT_EQ(pretty.Encode(std::vector<Fence>(1)),
              "[\n\t{\n\t\t\"length\" : 9,\n\t\t\"height\" : 2\n\t}\n]");
    EXPECT_EQ(pretty.Encode(OrderedMap<int, int>()), "{\n\t\n}");
    // Seven significant digits are kept: 1234567 fits and stays plain, while 12345678 is rounded
    // to 1.234568E+07.
    EXPECT_EQ(codec.Encode(std::vector{0.0001f, 1234567.0f, 12345678.0f, -INFINITY}),
              "[0.0001,1234567,1.234568E+07,-Infinity]");
}

TEST_F(JsonCodecTest, AConverterStandsForALink) {
    Dog rex;
    rex.name = "Rex";
    JSONCodec byName({.converters = {Make<NameConverter>(rex)}});
    EXPECT_EQ(byName.Encode(Kennel{&rex}), R"({"dog":"Rex"})");
    EXPECT_EQ(byName.Decode<Kennel>(R"({"dog":"Rex"})").dog, &rex);
    // The same text fails without the converter, because a plain string cannot be read as a Dog.
    EXPECT_THROW(codec.Decode<Kennel>(R"({"dog":"Rex"})"), JSONException);
}

TEST_F(JsonCodecTest, SkippingAKeyConstructsNothing) {
    JSONCodec lenient({.ignoreUnknownIVars = true});
    const int before = Dog::constructed;
    // The skipped Dog even has an array for its age; nothing complains, since the value is passed
    // over without being built.
    EXPECT_EQ(lenient.Decode<Fence>(R"({"old":[{"@type":"Dog","age":[1]},2],"length":1})").length, 1);
    EXPECT_EQ(Dog::constructed, before);
    // A type name is looked up even in a skipped value, so an unknown one still fails.
    EXPECT_THROW(lenient.Decode<Fence>(R"({"old":{"@type":"Gone"}})"), JSONException);
}

TEST_F(JsonCodecTest, BadTextsFailAndLeaveTheCodecUsable) {
    // Each text is paired with a part of the message it must produce. The last one nests 100,000
    // arrays and has to be stopped by a depth limit, as recursion that deep could exhaust the
    // stack.
    const std::pair<std::string, const char*> cases[] = {
        {R"({"cows":1})", "Can't find field/property for serialized key $cows for type $Zoo.Farm"},
        {R"({"gates":300})", "Invalid byte number format: $300"},
        {R"({"water":"wet"})", "Invalid float number format: $wet"},
        {R"({"mood":"angry"})", "not a value of Mood"},
        {R"({"fence":5})", "Cannot read a plain value as type $Zoo.Fence"},
        {R"({"animals":{}})", "Cannot read an object"},
        {R"({"motto":["gates",1]})", "Cannot read an array as type $String"},
        {R"({"animals":[{"@type":"Gone"}]})", "Cannot find type $Gone in loaded assemblies"},
        {R"({"animals":[{"@type":"Fence"}]})", "Type $Fence is not a $Zoo.Animal"},
        {R"({"moods":{1:"Calm",1:"Calm"}})", "same key"},
        {R"({"moods":{null:"Calm"}})", "A key cannot be null"},
        {R"({"tags":["a",],"gates":1})", "Attempting to read Token out of range"},
        {"", "Attempting to read Token out of range"},
        {"{\"extra\":" + std::string(100'000, '[') + std::string(100'000, ']') + "}", "nested too deeply"}};
    for (const auto& [text, message] : cases) {
        EXPECT_THAT([&] { codec.Decode<Farm>(text); }, ThrowsMessage<Exception>(HasSubstr(message)));
    }
    // Cuts the document at each length from 0 up to one short of the whole. The closing brace is
    // missing every time, so each prefix must throw and none may pass as a smaller document.
    for (size_t length = 0; length < farmText.size(); ++length) {
        EXPECT_THROW(codec.Decode<Farm>(farmText.substr(0, length)), Exception) << length;
    }
    // Uses the codec that has just failed on all those texts, so state left over from a failure
    // would show here.
    EXPECT_EQ(codec.Encode(codec.Decode<Farm>(farmText)), farmText);
}

TEST_F(JsonCodecTest, WhatCannotBeWrittenWholeIsRefused) {
    EXPECT_THAT([&] { codec.Encode(Ptr<Farm>()); },
                ThrowsMessage<ArgumentException>(HasSubstr("Object instance must not be null")));
    EXPECT_THROW(codec.Encode(Ptr<Animal>(Make<Stray>())), JSONException);

    const Ptr<Animal> loop = Make<Animal>();
    // The animal is now its own friend, and writing it would never end unless the codec detects
    // the loop.
    loop->friendOf = loop;
    EXPECT_THROW(codec.Encode(loop), JSONException);
    // Breaks the loop again, so that the animal does not go on holding itself.
    loop->friendOf = nullptr;
}

}  // namespace
}  // namespace Tav
