// What `Resources` hands out, and what a loader is given to make it from.
#pragma once

#include <filesystem>
#include <string>

#include "runtime/base/exceptions.h"
#include "runtime/base/object.h"

namespace Tav {

/// Shared through `Ptr`. A registered class derived from this needs no loader: an element named after the
/// class makes one and sets its fields. A `Ptr` field of an asset class takes a path or a nested definition.
class Asset : public virtual Object {
public:
    /// The last part of the path it was loaded from; empty if it was made in code.
    std::string name;

    /// Runs after the loader or the XML has filled the asset. An exception fails the load.
    virtual void OnLoaded() {}
};

/// The content of a ".txt", ".json", ".csv" or ".bytes" file, or of an ".xml" file that is no asset library.
class TextAsset : public Asset {
public:
    std::string text;
};

/// A file under an asset root.
struct AssetFile {
    std::string path;       ///< The asset's path: relative to the root, without the extension.
    std::string extension;  ///< With the dot.
    std::filesystem::path location;

    /// The whole content. Throws if it cannot be read.
    std::string Read() const;
};

/// A malformed asset. The message starts with "file:line: ", or with "file: " for a file that is not XML.
class AssetException : public Exception {
public:
    using Exception::Exception;
};

}  // namespace Tav
