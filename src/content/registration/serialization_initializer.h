// Makes the record classes known to reflection and to the loaders. No reference data can be loaded before.
#pragma once

#include <cstdint>

namespace Tav {
class TypeRegistry;
}

namespace Tav::Kel {

/// The names and member lists of the records and their enumerations.
void RegisterContentTypes(TypeRegistry& types);

namespace SerializationInitializer {

/// Stands for the type ids and the member lists. Change it whenever one of them changes, so that binary data
/// of the old layout is refused rather than misread.
inline constexpr int64_t SchemaVersion = static_cast<int64_t>(0xD0A1CC6D7F9CE651);

/// Registers every record class under its type id and sets the schema version. Later calls do nothing.
void Init();

}  // namespace SerializationInitializer

}  // namespace Tav::Kel
