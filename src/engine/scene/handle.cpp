/*
 * Lets an object and its handles share one counted slot, which outlives the object while handles
 * remain.
 */
#include "engine/scene/handle.h"

#include "runtime/base/exceptions.h"
#include "runtime/reflection/value.h"

namespace Tav {
namespace {

int32_t NextInstanceId() {
    static int32_t last = 0;
    // After the largest value it goes back to 1, since 0 is the id of an empty handle.
    last = last == INT32_MAX ? 1 : last + 1;
    return last;
}

}  // namespace

SceneObject::SceneObject()
    : slot_(std::make_unique<HandleSlot>(HandleSlot{this, NextInstanceId()}).release()) {}

SceneObject::~SceneObject() {
    // Cleared first, so that remaining handles see null; then the object gives up the reference
    // that the slot began with.
    slot_->object = nullptr;
    UntypedHandle::Release(slot_);
}

void UntypedHandle::Release(HandleSlot* slot) {
    if (--slot->references == 0) {
        std::default_delete<HandleSlot>()(slot);
    }
}

void UntypedHandle::ThrowMissing() const {
    throw NullReferenceException(slot_ ? "The scene object has been destroyed, but is still being used"
                                       : "The reference to a scene object is not set");
}

bool AssignHandle(const HandleOps& ops, void* handle, const Value& source) {
    if (source.IsNull()) {
        return ops.assign(handle, nullptr);
    }
    auto* object =
        dynamic_cast<SceneObject*>(static_cast<Object*>(source.Target().TryCast(TypeOf<Object>())));
    // A value that is no scene object gives false and leaves the handle alone.
    return object && ops.assign(handle, object);
}

}  // namespace Tav
