/*
 * Builds one lookup by path from directory trees and XML texts. AddRoot walks a tree and passes
 * files to AddFile, which sends library XML through ReadLibrary and DocumentReader and lists the
 * rest as plain files. Constants and definitions compete by precedence: roots count up from 0,
 * added libraries down from -1, and the lower number wins. The index keeps pointers into the
 * parsed libraries, so a library's element tree must stay unchanged once it has been read.
 */
#include "engine/resources/asset_index.h"

#include <fmt/format.h>

#include <algorithm>
#include <pugixml.hpp>

namespace Tav {
namespace {

namespace fs = std::filesystem;

// Bounds the recursion in Convert, so that deep nesting ends in an error rather than a stack
// overflow.
constexpr int kMaxNesting = 100;

/// Whether the first element of the text is `<Assets>`. Other XML files may be large, and are not parsed.
bool IsLibrary(std::string_view xml) {
    // Comments and "<?" declarations are stepped over; the first other tag decides.
    for (size_t at = xml.find('<'); at != xml.npos; at = xml.find('<', at + 1)) {
        const std::string_view rest = xml.substr(at);
        if (rest.starts_with("<!--")) {
            at = xml.find("-->", at);
            if (at == xml.npos) {
                return false;
            }
        } else if (!rest.starts_with("<?")) {
            // The name must end right after these 7 characters. A tag named AssetsOld has its
            // first delimiter at 10, so it is no library.
            return rest.starts_with("<Assets") && rest.find_first_of(" \t\r\n/>") == 7;
        }
    }
    return false;
}

/// Turns XML text into elements that know their lines.
class DocumentReader {
public:
    DocumentReader(std::string_view file, std::string xml) : file_(file), xml_(std::move(xml)) {
        // Line ends are noted before parsing, because the parser writes into the text and may
        // change them.
        for (size_t at = xml_.find('\n'); at != xml_.npos; at = xml_.find('\n', at + 1)) {
            lineEnds_.push_back(static_cast<ptrdiff_t>(at));
        }
    }

    AssetElement Read() {
        pugi::xml_document document;
        // pugixml parses inside xml_ and, told that it is UTF-8, makes no converted copy. At
        // relies on that when it subtracts xml_.data() from a name.
        const pugi::xml_parse_result result =
            document.load_buffer_inplace(xml_.data(), xml_.size(), pugi::parse_default, pugi::encoding_utf8);
        if (!result) {
            At(result.offset).Fail(result.description());
        }
        return Convert(document.document_element(), 0);
    }

private:
    AssetLocation At(ptrdiff_t offset) const {
        return {file_, static_cast<int>(std::ranges::lower_bound(lineEnds_, offset) - lineEnds_.begin()) + 1};
    }

    // Parsed in place, every name points into the text, which gives its line.
    AssetLocation At(const char* name) const { return At(name - xml_.data()); }

    AssetElement Convert(const pugi::xml_node& node, int depth) const {
        AssetElement element;
        element.name = node.name();
        element.location = At(node.name());
        if (depth > kMaxNesting) {
            element.Fail("elements are nested too deeply");
        }
        for (const pugi::xml_attribute& attribute : node.attributes()) {
            // pugixml accepts a repeated attribute. Refusing it here keeps names unique, which
            // lookups by first match count on.
            if (element.Has(attribute.name())) {
                At(attribute.name()).Fail(fmt::format("attribute '{}' is given twice", attribute.name()));
            }
            element.attributes.push_back({attribute.name(), attribute.value(), At(attribute.name())});
        }
        for (const pugi::xml_node& child : node.children()) {
            if (child.type() == pugi::node_element) {
                element.children.push_back(Convert(child, depth + 1));
            } else if (child.type() == pugi::node_pcdata) {
                element.text += child.value();
            } else if (child.type() == pugi::node_cdata) {
                AppendVerbatim(element.text, child.value());
            }
        }
        return element;
    }

    /// Doubles each "$", which substitution undoes.
    static void AppendVerbatim(std::string& text, std::string_view verbatim) {
        for (const char character : verbatim) {
            text.append(character == '$' ? 2 : 1, character);
        }
    }

    std::string_view file_;
    std::string xml_;
    std::vector<ptrdiff_t> lineEnds_;
};

[[noreturn]] void FailAsDuplicate(const AssetLocation& second, std::string_view what,
                                  const AssetLocation& first) {
    second.Fail(fmt::format("'{}' is defined already, at {}:{}", what, first.file, first.line));
}

}  // namespace

void AssetIndex::AddRoot(const fs::path& root) {
    // The number is taken before the folder is checked, so a missing root still uses one up.
    const int precedence = rootCount_++;
    if (!fs::is_directory(root)) {
        return;
    }
    std::vector<fs::path> found;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
        if (entry.is_regular_file() && !entry.path().filename().string().starts_with('.')) {
            found.push_back(entry.path());
        }
    }
    // Directory iteration has no fixed order. Sorting keeps the order of definitions, and the
    // place a duplicate error names, the same from run to run.
    std::ranges::sort(found);
    for (const fs::path& location : found) {
        AddFile(location, location.lexically_relative(root), precedence);
    }
}

void AssetIndex::AddLibrary(std::string file, std::string xml) {
    std::string folder = fs::path(file).parent_path().generic_string();
    // Gives -1, then -2 and so on, so a later library hides earlier ones and the roots. The folder
    // is worked out first because `file` is moved from here.
    ReadLibrary(std::move(file), std::move(folder), std::move(xml), -++addedLibraryCount_);
}

void AssetIndex::AddFile(const fs::path& location, const fs::path& relative, int precedence) {
    AssetFile file{fs::path(relative).replace_extension().generic_string(), relative.extension().string(),
                   location};
    if (file.extension == ".xml") {
        std::string xml = file.Read();
        if (IsLibrary(xml)) {
            ReadLibrary(location.string(), relative.parent_path().generic_string(), std::move(xml),
                        precedence);
            return;
        }
    }
    // Files carry no precedence: the first one found stays, so roots must be added from highest
    // rank to lowest. The same path with another extension is kept beside it.
    if (!FindFile(file.path, file.extension)) {
        files_[file.path].push_back(file);
    }
}

void AssetIndex::ReadLibrary(std::string file, std::string folder, std::string xml, int precedence) {
    // The library gets its final address before anything points into it. A deque does not move its
    // elements when it grows at the end.
    AssetLibrary& library = libraries_.emplace_back();
    library.file = std::move(file);
    library.precedence = precedence;
    // The locations made by the reader are views of library.file, so that has to be set before.
    library.root = DocumentReader(library.file, std::move(xml)).Read();
    if (library.root.name != "Assets") {
        library.root.Fail("the root element of a library is <Assets>");
    }
    library.root.AllowOnly({"folder"});
    // The attribute wins over the folder the file lies in, even when it is empty, which puts the
    // definitions at the root.
    library.folder = library.root.Has("folder") ? library.root.Require("folder") : std::move(folder);
    if (!library.folder.empty() && !library.folder.ends_with('/')) {
        library.folder += '/';
    }
    libraryByFile_[library.file] = &library;

    for (const AssetElement& element : library.root.children) {
        if (element.name == "Constants") {
            for (const AssetAttribute& attribute : element.attributes) {
                AddConstant(attribute, precedence);
            }
        } else if (element.name == "Params") {
            library.params.insert(library.params.end(), element.attributes.begin(), element.attributes.end());
        } else {
            AddDefinition(element, library);
        }
    }
}

void AssetIndex::AddConstant(const AssetAttribute& attribute, int precedence) {
    const auto [entry, isNew] = constants_.try_emplace(attribute.name, Constant{&attribute, precedence});
    // Equal precedence means that both come from one root or one added library, where a second
    // value is an error. Otherwise one hides the other.
    if (!isNew && entry->second.precedence == precedence) {
        FailAsDuplicate(attribute.location, attribute.name, entry->second.attribute->location);
    }
    if (precedence < entry->second.precedence) {
        entry->second = {&attribute, precedence};
    }
}

void AssetIndex::AddDefinition(const AssetElement& element, const AssetLibrary& library) {
    AssetDefinition definition{"", &element, &library};
    // Layers need no name: the kind itself is the path, so one root can hold one such element.
    if (element.name == "Layers") {
        definition.path = element.name;
    } else {
        definition.path = element.name == "Scene" ? kSceneFolder : library.folder;
        definition.path += element.Require("name");
    }
    std::vector<AssetDefinition>& atPath = definitions_[definition.path];
    const auto rival = std::ranges::find(atPath, element.name, &AssetDefinition::kind);
    if (rival == atPath.end()) {
        atPath.push_back(std::move(definition));
    } else if (rival->library->precedence == library.precedence) {
        FailAsDuplicate(element.location, definition.path, rival->element->location);
    } else if (library.precedence < rival->library->precedence) {
        *rival = std::move(definition);
    }
}

const AssetDefinition* AssetIndex::FindDefinition(std::string_view path, std::string_view kind) const {
    // The result points into the index's own list, which a later AddRoot or AddLibrary may move or
    // overwrite.
    const auto atPath = definitions_.find(path);
    if (atPath == definitions_.end()) {
        return nullptr;
    }
    const auto found = std::ranges::find(atPath->second, kind, &AssetDefinition::kind);
    return found == atPath->second.end() ? nullptr : &*found;
}

const AssetFile* AssetIndex::FindFile(std::string_view path, std::string_view extension) const {
    const auto atPath = files_.find(path);
    if (atPath == files_.end()) {
        return nullptr;
    }
    const auto found = std::ranges::find(atPath->second, extension, &AssetFile::extension);
    return found == atPath->second.end() ? nullptr : &*found;
}

const AssetAttribute* AssetIndex::FindConstant(std::string_view name) const {
    const auto found = constants_.find(name);
    return found == constants_.end() ? nullptr : found->second.attribute;
}

bool AssetIndex::Contains(std::string_view path) const {
    return definitions_.contains(path) || files_.contains(path);
}

std::vector<std::string> AssetIndex::Candidates(std::string_view reference, const AssetLocation& from) const {
    // In a library with the folder "Props/", "Crate" gives "Props/Crate" and then "Crate", while
    // "/Crate" gives just "Crate".
    if (reference.starts_with('/')) {
        return {std::string(reference.substr(1))};
    }
    std::vector<std::string> paths;
    const auto library = libraryByFile_.find(from.file);
    if (library != libraryByFile_.end() && !library->second->folder.empty()) {
        paths.push_back(library->second->folder + std::string(reference));
    }
    paths.emplace_back(reference);
    return paths;
}

}  // namespace Tav
