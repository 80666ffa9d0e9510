// Several components choose the side of a square texture from the same powers of two.
#pragma once

#include "runtime/reflection/type_registry.h"

namespace Tav {

/// `Size` has the members `_16` to `_2048`, whose values are their sizes.
template <class Size>
void RegisterTextureSizes(TypeRegistry& types, const char* name) {
    types.Enum<Size>(name, {{"_16", Size::_16},
                            {"_32", Size::_32},
                            {"_64", Size::_64},
                            {"_128", Size::_128},
                            {"_256", Size::_256},
                            {"_512", Size::_512},
                            {"_1024", Size::_1024},
                            {"_2048", Size::_2048}});
}

}  // namespace Tav
