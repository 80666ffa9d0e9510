// Everything under the asset roots, by path: plain files, and the definitions and constants of the XML
// libraries. It is the only way from a path to a file.
#pragma once

#include <deque>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/resources/asset.h"
#include "engine/resources/asset_element.h"

namespace Tav {

/// One `<Assets>` document.
struct AssetLibrary {
    std::string file;
    std::string folder;                  ///< What its definitions' paths start with: empty, or ending in "/".
    std::vector<AssetAttribute> params;  ///< Values that only this file sees.
    AssetElement root;
    int precedence = 0;  ///< The lower one wins.
};

/// A named child of `<Assets>`, as it was written.
struct AssetDefinition {
    std::string path;
    const AssetElement* element = nullptr;
    const AssetLibrary* library = nullptr;

    const std::string& kind() const { return element->name; }
};

class AssetIndex {
public:
    template <class T>
    using ByPath = std::map<std::string, std::vector<T>, std::less<>>;

    /// What is indexed already hides what this root has of the same path and kind. A root that does not exist
    /// is empty. Throws for a malformed library, and for two definitions of one path and kind within the
    /// root.
    void AddRoot(const std::filesystem::path& root);
    /// Hides what is indexed already.
    void AddLibrary(std::string file, std::string xml);

    const ByPath<AssetDefinition>& definitions() const { return definitions_; }
    const ByPath<AssetFile>& files() const { return files_; }
    const AssetDefinition* FindDefinition(std::string_view path, std::string_view kind) const;
    const AssetFile* FindFile(std::string_view path, std::string_view extension) const;
    const AssetAttribute* FindConstant(std::string_view name) const;
    bool Contains(std::string_view path) const;

    /// The paths that a reference written at `from` may mean, in order: within that library's folder, then
    /// from the root.
    std::vector<std::string> Candidates(std::string_view reference, const AssetLocation& from) const;

private:
    struct Constant {
        const AssetAttribute* attribute;
        int precedence;
    };

    void AddFile(const std::filesystem::path& location, const std::filesystem::path& relative,
                 int precedence);
    void ReadLibrary(std::string file, std::string folder, std::string xml, int precedence);
    void AddConstant(const AssetAttribute& attribute, int precedence);
    void AddDefinition(const AssetElement& element, const AssetLibrary& library);

    std::deque<AssetLibrary> libraries_;
    std::map<std::string_view, const AssetLibrary*> libraryByFile_;
    ByPath<AssetDefinition> definitions_;
    ByPath<AssetFile> files_;
    std::map<std::string, Constant, std::less<>> constants_;
    int rootCount_ = 0;
    int addedLibraryCount_ = 0;
};

/// Scenes have their paths here, whichever library defines them.
inline constexpr std::string_view kSceneFolder = "Scenes/";

}  // namespace Tav
