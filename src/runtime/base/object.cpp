/*
 * Names types for text and cast errors, and runs an object's last hook before its destructor.
 */
#include "runtime/base/object.h"

#include <cxxabi.h>

#include <cstdlib>

#include "runtime/base/exceptions.h"

namespace Tav {

Object::~Object() = default;

std::string Object::ToString() const {
    return ShortTypeName(typeid(*this));
}

std::string FullTypeName(const std::type_info& type) {
    // The demangler allocates with malloc, hence free; null on failure leaves the raw name.
    const std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr), &std::free);
    return demangled ? demangled.get() : type.name();
}

std::string ShortTypeName(const std::type_info& type) {
    const std::string name = FullTypeName(type);
    // Searching back from the first '<' skips scopes in template arguments: Tav::Box<Tav::Item>
    // gives Box<Tav::Item>.
    const std::size_t lastScope = name.rfind("::", name.find('<'));
    return lastScope == std::string::npos ? name : name.substr(lastScope + 2);
}

void ThrowInvalidCast(const std::type_info& from, const std::type_info& to, std::source_location site) {
    throw InvalidCastException(
        "Unable to cast object of type '" + ShortTypeName(from) + "' to type '" + ShortTypeName(to) + "'.",
        site);
}

void Detail::ObjectLifecycle::End(Object& object) noexcept {
    try {
        object.OnLastOwnerGone();
    } catch (...) {
        // An exception leaving this noexcept function would terminate the program.
        ReportUnhandled(std::current_exception());
    }
}

}  // namespace Tav
