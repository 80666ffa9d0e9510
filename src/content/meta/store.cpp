/*
 * Describes the records of the store and its offers to the type registry, which the XML loader and
 * the binary form work from. Each chain pairs a member pointer with the text of its attribute, and
 * nothing ties the two together: with a wrong text the member would not get its attribute and
 * would keep its default. The registration has to run before the type ids are bound, because
 * binding looks these classes up by name.
 */
#include "content/meta/store.h"

#include "content/combat/cards.h"
#include "content/meta/chests.h"
#include "content/meta/progression.h"
#include "content/registration/record_class.h"

namespace Tav::Kel {

void RegisterStoreRecords(TypeRegistry& types) {
    RecordClass<StoreRef>(types, "StoreRef").Member<&StoreRef::layouts>("layouts");
    // The layouts of a StoreRef are links, but packs holds plain ids, so one page can list hard
    // and soft currency items side by side.
    RecordClass<StoreLayoutRef>(types, "StoreLayoutRef")
        .Member<&StoreLayoutRef::locName>("locName")
        .Member<&StoreLayoutRef::packs>("packs");
    // The price is a link to an IapRef, and that record holds the reward. The item has no reward
    // member of its own, so what the buyer gets is reached through the price.
    RecordClass<StoreItemHardCurrencyRef>(types, "StoreItemHardCurrencyRef")
        .Member<&StoreItemHardCurrencyRef::locName>("locName")
        .Member<&StoreItemHardCurrencyRef::iconPath>("iconPath")
        .Member<&StoreItemHardCurrencyRef::price>("price");
    RecordClass<StoreItemSoftCurrencyRef>(types, "StoreItemSoftCurrencyRef")
        .Member<&StoreItemSoftCurrencyRef::locName>("locName")
        .Member<&StoreItemSoftCurrencyRef::iconPath>("iconPath")
        .Member<&StoreItemSoftCurrencyRef::price>("price")
        .Member<&StoreItemSoftCurrencyRef::reward>("reward");
    // The default price is a float in whole units: four units and 99 hundredths are 4.99 here, not
    // 499.
    RecordClass<IapRef>(types, "IapRef")
        .Member<&IapRef::productId>("productId")
        .Member<&IapRef::defaultPrice>("defaultPrice")
        .Member<&IapRef::reward>("reward");
    RecordClass<StoreConfigRef>(types, "StoreConfigRef")
        .Member<&StoreConfigRef::dailyDealsRef>("dailyDealsRef")
        .Member<&StoreConfigRef::offersRef>("offersRef");
    RecordClass<StoreItemChestRef>(types, "StoreItemChestRef")
        .Member<&StoreItemChestRef::iconPath>("iconPath")
        .Member<&StoreItemChestRef::price>("price")
        .Member<&StoreItemChestRef::requiredArenaRef>("requiredArenaRef")
        .Member<&StoreItemChestRef::reward>("reward");
    // The store item and the three conditions are ids, not typed links. The condition classes
    // below share no base but EntityRef, so an id lets each slot name any of them.
    RecordClass<OfferRef>(types, "OfferRef")
        .Member<&OfferRef::lidName>("lidName")
        .Member<&OfferRef::iconPath>("iconPath")
        .Member<&OfferRef::storeItem>("storeItem")
        .Member<&OfferRef::viewRewards>("viewRewards")
        .Member<&OfferRef::condition1>("condition1")
        .Member<&OfferRef::condition2>("condition2")
        .Member<&OfferRef::condition3>("condition3")
        .Member<&OfferRef::priority>("priority")
        .Member<&OfferRef::duration>("duration")
        .Member<&OfferRef::cooldown>("cooldown")
        .Member<&OfferRef::cooldownRepeat>("cooldownRepeat")
        .Member<&OfferRef::purchaseLimit>("purchaseLimit")
        .Member<&OfferRef::hideAfterPurchase>("hideAfterPurchase");
    RecordClass<OfferPackRef>(types, "OfferPackRef")
        .Member<&OfferPackRef::price>("price")
        .Member<&OfferPackRef::reward>("reward");
    // The condition classes all use the attribute name "value", though its type differs: a link, a
    // number or a DateTime. Only the class name tells them apart.
    RecordClass<OfferEqualArenaRef>(types, "OfferEqualArenaRef").Member<&OfferEqualArenaRef::value>("value");
    RecordClass<OfferEqualLevelRef>(types, "OfferEqualLevelRef").Member<&OfferEqualLevelRef::value>("value");
    RecordClass<OfferEqualOrGreaterLevelRef>(types, "OfferEqualOrGreaterLevelRef")
        .Member<&OfferEqualOrGreaterLevelRef::value>("value");
    RecordClass<OfferEqualOrGreaterRatingRef>(types, "OfferEqualOrGreaterRatingRef")
        .Member<&OfferEqualOrGreaterRatingRef::value>("value");
    RecordClass<OfferMetTimeRef>(types, "OfferMetTimeRef").Member<&OfferMetTimeRef::value>("value");
    RecordClass<OfferUnlockCardRef>(types, "OfferUnlockCardRef").Member<&OfferUnlockCardRef::value>("value");
}

}  // namespace Tav::Kel
