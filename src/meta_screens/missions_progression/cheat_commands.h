// Commands for a developer's panel, with up to three typed parameters that are edited as text:
//
//     CheatCommand::Define("Adds coins", "Coins").AddParam(CheatParam::Define(100)).Subscribe([](int count) {
//     ... });
#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "reference/reference.h"
#include "runtime/reflection/value.h"

namespace Tav::Kel {

struct CheatCommandInfo {
    std::string name;
    std::string description;
};

/// Returns the character to insert, or 0 to refuse it.
using ValidateCheatInput = std::function<char32_t(const std::string& text, int index, char32_t added)>;

namespace CheatInputValidator {

char32_t Any(const std::string& text, int index, char32_t added);
char32_t Integers(const std::string& text, int index, char32_t added);
/// Digits, and one point.
char32_t Decimals(const std::string& text, int index, char32_t added);

template <class T>
ValidateCheatInput Default() {
    if (std::is_floating_point_v<T> || std::is_same_v<T, Decimal>) return &Decimals;
    return std::is_integral_v<T> && !std::is_same_v<T, bool> ? &Integers : &Any;
}

}  // namespace CheatInputValidator

class ICheatCommandParam : public virtual Object {
public:
    virtual std::vector<std::string> options() const = 0;
    virtual const ValidateCheatInput& inputValidator() const = 0;
    virtual std::string value() const = 0;
    /// The empty text restores the default.
    virtual void SetValue(const std::string& text) = 0;
    virtual std::string defaultValue() const = 0;
};

/// By default any value is kept, and texts are the type's own.
template <class T>
struct CheatCommandParamDef {
    T defaultValue{};
    std::function<T(T)> validator = std::identity();
    std::function<std::string(const T&)> toStringConverter = [](const T& value) {
        return Value::From(value).ToString();
    };
    std::function<T(const std::string&)> fromStringConverter = [](const std::string& text) {
        T value{};
        TypeOf<T>().Parse(&value, text);
        return value;
    };
    ValidateCheatInput inputValidator = CheatInputValidator::Default<T>();
    std::vector<T> options;
};

template <class T>
class CheatCommandParam final : public ICheatCommandParam {
public:
    explicit CheatCommandParam(CheatCommandParamDef<T> definition)
        : definition_(std::move(definition)), value_(definition_.defaultValue) {}

    const T& typedValue() const { return value_; }

    std::vector<std::string> options() const override {
        std::vector<std::string> texts;
        for (const T& option : definition_.options) texts.push_back(definition_.toStringConverter(option));
        return texts;
    }
    const ValidateCheatInput& inputValidator() const override { return definition_.inputValidator; }
    std::string value() const override { return definition_.toStringConverter(value_); }
    void SetValue(const std::string& text) override {
        value_ = definition_.validator(text.empty() ? definition_.defaultValue
                                                    : definition_.fromStringConverter(text));
    }
    std::string defaultValue() const override {
        return definition_.toStringConverter(definition_.defaultValue);
    }

private:
    CheatCommandParamDef<T> definition_;
    T value_;
};

/// A record's id without the prefix that its class gives it at the start, such as "id_vehicle_".
std::string FormatEntityRef(const EntityRef* record, const std::type_info& type);

/// The ways of defining a parameter. Only the default value tells the type.
namespace CheatParam {

template <class T>
using Formatter = std::type_identity_t<std::function<std::string(const T&)>>;
template <class T>
using Validator = std::type_identity_t<std::function<T(T)>>;
template <class T>
using Parser = std::type_identity_t<std::function<T(const std::string&)>>;
template <class T>
using Options = std::type_identity_t<std::vector<T>>;

/// Exactly these parts.
template <class T>
CheatCommandParamDef<T> Define(T defaultValue, Validator<T> validator, Formatter<T> toStringConverter,
                               Parser<T> fromStringConverter, ValidateCheatInput inputValidator,
                               Options<T> options) {
    return {std::move(defaultValue),        std::move(validator),      std::move(toStringConverter),
            std::move(fromStringConverter), std::move(inputValidator), std::move(options)};
}

/// Texts are the type's own; a text that is not one of the type fails when it is set.
template <class T>
CheatCommandParamDef<T> Define(T defaultValue, Validator<T> validator, ValidateCheatInput inputValidator,
                               Options<T> options) {
    return {.defaultValue = std::move(defaultValue),
            .validator = std::move(validator),
            .inputValidator = std::move(inputValidator),
            .options = std::move(options)};
}

/// Any value is kept, and texts are the type's own.
template <class T>
CheatCommandParamDef<T> Define(T defaultValue, ValidateCheatInput inputValidator, Options<T> options) {
    return {.defaultValue = std::move(defaultValue),
            .inputValidator = std::move(inputValidator),
            .options = std::move(options)};
}

/// As above, with the input that suits the type.
template <class T>
CheatCommandParamDef<T> Define(T defaultValue, Options<T> options = {}) {
    return {.defaultValue = std::move(defaultValue), .options = std::move(options)};
}

/// One of `options`, known by its text. Any other text throws, unless there are no options.
template <class T>
CheatCommandParamDef<T> Define(T defaultValue, Options<T> options, Formatter<T> format) {
    OrderedMap<std::string, T> byText;
    for (const T& option : options) AddUnique(byText, format(option), option);
    const auto lookUp = [=](const std::string& text) {
        return byText.empty() ? defaultValue : ValueAt(byText, text);
    };
    return {defaultValue, std::identity(), format, lookUp, &CheatInputValidator::Any, std::move(options)};
}

/// One of the records of a class, by default the first in the order of their ids.
template <class Record>
CheatCommandParamDef<const Record*> Define(
    const IReference& reference, Formatter<const Record*> format = [](const Record* record) {
        return FormatEntityRef(record, typeid(Record));
    }) {
    std::vector<const Record*> records = reference.GetAll<Record>();
    std::ranges::sort(records, {}, &EntityRef::id);
    return Define<const Record*>(records.empty() ? nullptr : records.front(), records, std::move(format));
}

}  // namespace CheatParam

class ICheatCommand : public virtual Object {
public:
    CheatCommandInfo info;
    std::vector<Ptr<ICheatCommandParam>> args;

    virtual void Execute() = 0;
};

template <class... Ts>
struct CheatCommandDef;

class CheatCommand final : public ICheatCommand {
public:
    static CheatCommandDef<> Define(std::string description, std::string name);

    CheatCommand(CheatCommandInfo commandInfo, std::vector<Ptr<ICheatCommandParam>> parameters,
                 std::function<void()> callback);

    void Execute() override { callback_(); }

private:
    std::function<void()> callback_;
};

template <class... Ts>
struct CheatCommandDef {
    CheatCommandInfo info;
    std::tuple<CheatCommandParamDef<Ts>...> parameters;

    template <class T>
        requires(sizeof...(Ts) < 3)
    CheatCommandDef<Ts..., T> AddParam(CheatCommandParamDef<T> parameter) const {
        return {info, std::tuple_cat(parameters, std::tuple(std::move(parameter)))};
    }

    /// A command that calls `callback` with the values that its parameters have at the time.
    Ptr<ICheatCommand> Subscribe(std::function<void(Ts...)> callback) const {
        const auto build = [&](const Ptr<CheatCommandParam<Ts>>&... made) {
            return Make<CheatCommand>(info, std::vector<Ptr<ICheatCommandParam>>{made...},
                                      [=] { callback(made->typedValue()...); });
        };
        return std::apply([&](const auto&... each) { return build(Make<CheatCommandParam<Ts>>(each)...); },
                          parameters);
    }
};

}  // namespace Tav::Kel
