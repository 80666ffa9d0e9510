// Writes and reads a graph of records in the binary form. Objects are numbered breadth first from the root,
// and each text is stored once. The reader trusts nothing: every count, offset and id is checked before use.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "reference/error_log.h"
#include "runtime/base/stream.h"
#include "runtime/reflection/type_of.h"

namespace Tav {

/// In a stream: the int64 version, then each of the four parts after its int32 length.
struct SerializedData {
    int64_t version = 0;
    std::vector<int32_t> objectTable;  ///< Where each object starts in `data`. Object 0 is the root.
    Bytes data;
    std::vector<int32_t> stringTable;  ///< Where each text starts in `stringData`.
    Bytes stringData;                  ///< For each text its int32 length and its UTF-8.

    void WriteTo(Stream& stream) const;
    /// Stops after the first 12 bytes when the version is not GeneratedCodeVersion's.
    static SerializedData ReadFrom(Stream& stream);

    bool operator==(const SerializedData&) const = default;
};

namespace Serialization::Serializer {

/// `root` and all that it links to must be of classes in the Creator table. The expected sizes only save
/// reallocation.
SerializedData Serialize(TypedPtr root, int32_t expectedObjectCount, int32_t expectedDataSize,
                         const ReferenceErrorLog& logError = LogToStandardError);

}  // namespace Serialization::Serializer

namespace Serialization::Deserializer {

/// The root as a `rootType`. The pointer owns the whole graph.
std::shared_ptr<void> Deserialize(const SerializedData& data, const TypeInfo& rootType);

template <class T>
Ptr<T> Deserialize(const SerializedData& data) {
    return std::static_pointer_cast<T>(Deserialize(data, TypeOf<T>()));
}

template <class T>
Ptr<T> Deserialize(Stream& stream) {
    return Deserialize<T>(SerializedData::ReadFrom(stream));
}

}  // namespace Serialization::Deserializer
}  // namespace Tav
