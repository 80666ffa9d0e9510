// The attributes of one element of a model. It remembers which were asked for, so that a misspelt one is an
// error instead of a shape that is silently wrong.
#pragma once

#include <vector>

#include "engine/resources/field_reader.h"

namespace Tav {

class ShapeAttributes {
public:
    explicit ShapeAttributes(const AssetElement& element) : element(element) {}

    const AssetElement& element;

    bool Has(std::string_view name) const { return element.Has(name); }

    template <class T>
    T Get(std::string_view name, T fallback) {
        asked_.push_back(name);
        return FieldReader().Get(element, name, fallback);
    }
    template <class T>
    T Require(std::string_view name) {
        element.Require(name);
        return Get(name, T());
    }
    /// Fails outside `least`..`most`, and for NaN.
    template <class T>
    T GetWithin(std::string_view name, T fallback, T least, T most) {
        const T value = Get(name, fallback);
        if (!(value >= least && value <= most)) FailRange(name, least, most);
        return value;
    }

    void FailForUnasked() const;

private:
    [[noreturn]] void FailRange(std::string_view name, double least, double most) const;

    std::vector<std::string_view> asked_{"name"};
};

}  // namespace Tav
