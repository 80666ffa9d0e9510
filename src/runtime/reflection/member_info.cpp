/*
 * Applies a registered member's thunks to an object. The receiver is cast to the owning class
 * first, which throws for null or an unrelated object, because the thunks take a bare pointer.
 * Reads and writes prefer a getter or setter and otherwise go through the member's address.
 * BinaryMembersOf settles the order on which binary data depends.
 */
#include "runtime/reflection/member_info.h"

#include <algorithm>

#include "runtime/base/exceptions.h"
#include "runtime/base/format.h"

namespace Tav {
namespace {

std::string QualifiedName(const MemberInfo& member) {
    return member.owner->Name() + "." + member.name;
}

char FoldCase(char letter) {
    return letter >= 'A' && letter <= 'Z' ? static_cast<char>(letter - 'A' + 'a') : letter;
}

}  // namespace

TypedPtr MemberInfo::Address(TypedPtr object) const {
    if (!HasAddress()) throw InvalidOperationException(QualifiedName(*this) + " is not a field");
    return {type, ops.address(object.Cast(*owner))};
}

Value MemberInfo::Get(TypedPtr object) const {
    // A member with neither getter nor address ends in Address, which throws.
    if (ops.get != nullptr) return ops.get(object.Cast(*owner));
    return Value::CopyOf(Address(object));
}

Value MemberInfo::Peek(TypedPtr object) const {
    return HasAddress() ? Value::Borrow(Address(object)) : Get(object);
}

void MemberInfo::Set(TypedPtr object, const Value& value) const {
    CheckWritable();
    if (ops.set != nullptr) {
        ops.set(object.Cast(*owner), value);
    } else {
        value.AssignTo(Address(object));
    }
}

Value MemberInfo::Invoke(TypedPtr object, std::span<const Value> arguments) const {
    if (!IsMethod()) throw InvalidOperationException(QualifiedName(*this) + " is not a method");
    if (arguments.size() != parameters.size()) {
        throw ArgumentException(Format("{0} takes {1} arguments, not {2}", QualifiedName(*this),
                                       parameters.size(), arguments.size()));
    }
    // The thunk receives no count, so the check above is what keeps it within the arguments.
    return ops.invoke(object.Cast(*owner), arguments.data());
}

void MemberInfo::CheckWritable() const {
    if (!CanWrite()) throw InvalidOperationException(QualifiedName(*this) + " cannot be set");
}

std::vector<const MemberInfo*> BinaryMembersOf(const TypeInfo& type) {
    std::vector<const MemberInfo*> members = type.AllMembers();
    std::erase_if(members, [](const MemberInfo* member) { return !member->CanWrite(); });
    // False sorts before true, which puts properties first. The name settles ties such as "Id" and
    // "id", which fold alike, because the sort is not stable.
    const auto rank = [](const MemberInfo* member) {
        std::string folded = member->sortKey;
        std::ranges::transform(folded, folded.begin(), FoldCase);
        return std::tuple(member->kind != MemberKind::Property, folded, member->name);
    };
    std::ranges::sort(members, {}, rank);
    return members;
}

}  // namespace Tav
