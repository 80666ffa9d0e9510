// What the campaign unlocks. The items are fixed by the reference data; whether one is unlocked is always
// current.
#pragma once

#include <vector>

#include "reference/entity_ref.h"
#include "rules/meta_models/meta_model.h"
#include "services/localization/localized_string_id.h"

namespace Tav::Kel {

/// How a supply or a vehicle is presented. Any other record throws ArgumentOutOfRangeException.
struct UnlockableInfo {
    explicit UnlockableInfo(const EntityRef* entityRef);

    const EntityRef* entityRef;
    std::string icon;
    LocalizedStringId name;
    LocalizedStringId description;
    LocalizedStringId categoryName;
    int unlockMission = 0;  ///< The campaign mission to complete.
};

class ProgressionItem final : public virtual Object, public UnlockableInfo {
public:
    /// A vehicle keeps its own `unlockMission`.
    ProgressionItem(Ptr<IMetaModel> meta, const EntityRef* entityRef, int unlockMission, int order);

    int order;

    bool isUnlocked() const;

private:
    Ptr<IMetaModel> meta_;
};

struct ProgressionModel {
    using Item = ProgressionItem;

    explicit ProgressionModel(const Ptr<IMetaModel>& meta);

    /// The supplies whose order is not negative, in reference order.
    std::vector<Ptr<Item>> items;
};

}  // namespace Tav::Kel
