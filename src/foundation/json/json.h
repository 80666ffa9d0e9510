// Turns reflected object graphs into JSON text and back. A call either succeeds whole or throws: a text that
// is cut off, too deep, or of the wrong shape never decodes to a partial value.
#pragma once

#include <string>
#include <string_view>

#include "runtime/base/exceptions.h"
#include "runtime/reflection/type_of.h"

namespace Tav {

struct JSONException : Exception {
    using Exception::Exception;
};

class IJSON : public virtual Object {
public:
    /// An object gets the type key only when `baseType` is given and is not its own class.
    /// A null pointer throws ArgumentException.
    template <class T>
    std::string Encode(const T& data, const TypeInfo* baseType = nullptr) {
        return EncodeValue(TypedPtrTo(data), baseType);
    }

    /// T is a struct, a collection, a Ptr or, for text of unknown shape, a Value.
    template <class T>
    T Decode(std::string_view text) {
        T result = T();
        DecodeInto(TypedPtrTo(result), text);
        return result;
    }

    virtual std::string EncodeValue(TypedPtr data, const TypeInfo* baseType) = 0;
    /// Members that the text does not name keep their values. A failure may leave `target` partly filled.
    virtual void DecodeInto(TypedPtr target, std::string_view text) = 0;
};

}  // namespace Tav
