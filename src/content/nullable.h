// A collection that can be missing. A missing one reads as empty, so only the code that must tell the two
// apart (the stored forms) ever has to ask.
#pragma once

#include <utility>

#include "runtime/reflection/type_of.h"

namespace Tav::Kel {

template <class Collection>
class Nullable : public Collection {
public:
    /// A missing collection.
    Nullable() = default;
    Nullable(Collection items) : Collection(std::move(items)), present_(true) {}

    bool IsNull() const { return !present_ && this->empty(); }

private:
    bool present_ = false;
};

}  // namespace Tav::Kel

/// Reflection sees it as an optional collection.
template <class Collection>
struct Tav::Reflect<Tav::Kel::Nullable<Collection>> {
    using Holder = Kel::Nullable<Collection>;

    static void Describe(TypeInfo& type) {
        type.kind = TypeKind::Optional;
        type.element = &TypeOf<Collection>();
        type.ops.dereference = [](const void* address) -> void* {
            Holder& holder = ReflectionDetail::At<Holder>(address);
            return holder.IsNull() ? nullptr : static_cast<Collection*>(&holder);
        };
        type.ops.emplace = [](void* address) -> void* {
            Holder& holder = ReflectionDetail::At<Holder>(address);
            holder = Holder(Collection());
            return static_cast<Collection*>(&holder);
        };
    }
};
