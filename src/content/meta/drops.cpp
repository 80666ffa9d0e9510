#include "content/meta/drops.h"

#include "content/registration/record_class.h"

namespace Tav::Kel {

void RegisterDropRecords(TypeRegistry& types) {
    // As properties these four precede `id` in the binary form.
    RecordClass<DropItemRef>(types, "DropItemRef")
        .Member<&DropItemRef::itemRefId>("itemRefId")
        .AsProperty()
        .Member<&DropItemRef::count>("count")
        .AsProperty()
        .Member<&DropItemRef::weight>("weight")
        .AsProperty()
        .Member<&DropItemRef::groupTag>("groupTag")
        .AsProperty();
    RecordClass<DropPackRef>(types, "DropPackRef").Member<&DropPackRef::items>("items");
}

}  // namespace Tav::Kel
