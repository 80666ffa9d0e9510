/*
 * Lists the assets that can be checked by themselves. One pass over the whole index collects the
 * paths that `use` attributes resolve to; an entry is then dropped if its path is among them and
 * an empty parameter turns up in it or along its own chain of uses. Both conditions are needed: a
 * definition with an empty parameter that nothing uses stays in the list. The index is read when
 * the finder is made, so the assets have to be indexed before.
 */
#include <set>

#include "check_assets/inspection.h"
#include "engine/resources/resource_system.h"

namespace Tav::Kel {
namespace {

/// Tells the definitions that exist only to be filled in by others.
class BlankFinder {
public:
    BlankFinder() {
        for (const auto& [path, definitions] : index_.definitions()) {
            for (const AssetDefinition& definition : definitions) {
                NoteUses(*definition.element);
            }
        }
    }

    bool IsBlank(const AssetEntry& entry) const {
        const AssetDefinition* definition = index_.FindDefinition(entry.path, entry.kind);
        return definition && used_.contains(entry.path) && HasEmptyParameter(*definition->element, 0);
    }

private:
    static constexpr int DeepestUse = 32;  ///< A circle of uses is the loader's to report.

    /// Null if there is none, or if only a parameter would tell.
    const AssetDefinition* UsedBy(const AssetElement& element) const {
        if (const AssetAttribute* use = element.FindAttribute("use")) {
            for (const std::string& path : index_.Candidates(use->value, use->location)) {
                const auto found = index_.definitions().find(path);
                // The first candidate that is in the index wins. One whose first definition is
                // this very element is passed over, so that a definition does not count as its own
                // user.
                if (found != index_.definitions().end() && found->second.front().element != &element) {
                    return &found->second.front();
                }
            }
        }
        return nullptr;
    }

    void NoteUses(const AssetElement& element) {
        if (const AssetDefinition* used = UsedBy(element)) {
            used_.insert(used->path);
        }
        for (const AssetElement& child : element.children) {
            NoteUses(child);
        }
    }

    bool HasEmptyParameter(const AssetElement& element, int depth) const {
        const AssetElement* params = element.FindChild("Params");
        if (params && std::ranges::count(params->attributes, "", &AssetAttribute::value) > 0) {
            return true;
        }
        const AssetDefinition* base = UsedBy(element);
        // The entry itself is depth 0 and the last one looked at is depth 32, so a circle ends
        // after 33 elements with false.
        return base && depth < DeepestUse && HasEmptyParameter(*base->element, depth + 1);
    }

    const AssetIndex& index_ = GetModule<ResourceSystem>().index();
    std::set<std::string> used_;
};

}  // namespace

std::vector<AssetEntry> ListCompleteAssets() {
    const BlankFinder blanks;
    std::vector<AssetEntry> entries = Resources::List();
    std::erase_if(entries, [&](const AssetEntry& entry) {
        return entry.kind == "Records" || entry.kind == "Preset" || blanks.IsBlank(entry);
    });
    return entries;
}

}  // namespace Tav::Kel
