// A collection that can be missing. A missing one reads as empty, so only the code that must tell the
// two apart (the stored forms) ever has to ask.
#pragma once

#include <utility>

namespace Tav::Kel {

template <class Collection>
class Nullable : public Collection {
public:
    /// A missing collection.
    Nullable() = default;
    Nullable(Collection items) : Collection(std::move(items)), present_(true) {}

    bool IsNull() const { return !present_ && this->empty(); }
    /// How the loaders say that the data gave an empty collection.
    void MarkPresent() { present_ = true; }

private:
    bool present_ = false;
};

}  // namespace Tav::Kel
