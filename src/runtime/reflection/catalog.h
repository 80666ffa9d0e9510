// Private to reflection: where the descriptions live. Nothing in it is ever freed, so a description can be
// used even while the process's statics are being destroyed.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <typeindex>
#include <unordered_map>

#include "runtime/reflection/member_info.h"

namespace Tav {

class TypeRegistry;

namespace ReflectionDetail {

struct Catalog {
    std::deque<TypeInfo> types;
    std::deque<MemberInfo> members;
    std::unordered_map<std::type_index, const TypeInfo*> byCppType;
    std::vector<const TypeInfo*> registered;
    std::map<std::string, std::vector<const TypeInfo*>, std::less<>> byShortName;

    static Catalog& Get();

    const TypeInfo* Find(const std::type_info& cppType) const;
};

/// Owns the `type` that `build` constructs in fresh storage. An Object gets the hooks that Make gives it.
std::shared_ptr<void> Allocate(const TypeInfo& type, const std::function<void(void* storage)>& build);

void RegisterMathTypes(TypeRegistry& types);

}  // namespace ReflectionDetail
}  // namespace Tav
