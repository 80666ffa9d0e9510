// The settings of the outside services, from the asset "Conf/Sdk". Ids, keys and secrets never reach a log.
#pragma once

#include <string>

#include "engine/resources/asset.h"
#include "runtime/base/decimal.h"
#include "runtime/base/ordered_map.h"

namespace Tav {

/// What the modules of the publisher's SDK are started with.
struct PublisherKeys {
    std::string attributionDeveloperKey;
    std::string storeAppId;
    std::string socialAppId;
    std::string supportSecret;
    std::string trackerAppKey;
    std::string conversionId;
    std::string firstRunLabel;
    std::string registrationLabel;
    std::string firstPurchaseLabel;
};

class SdkSettings : public Asset {
public:
    /// Ends in "/"; the app id is appended. While it is empty, no event leaves the machine.
    std::string analyticsEndpoint;
    PublisherKeys publisherKeys;
    std::string inGameAdsKey;

    /// The game's identifier is appended. While it is empty there is no page to open.
    std::string storePageUrl;
    bool isStoreAvailable = true;
    /// What the local store lists: dollars by product id.
    OrderedMap<std::string, Decimal> storePrices;
    /// The length of the placeholder for a video.
    float videoSeconds = 5;
};

}  // namespace Tav
