// The settings that are authored with a build, from which start-up takes its embedded configuration.
#pragma once

#include "engine/resources/asset.h"

namespace Tav {

class TypeRegistry;

enum class ServerProtocolType { VexOn = 0, Offline = 1 };

class RuntimeGameProperties : public Asset {
public:
    std::string baseUrl;
    Ptr<TextAsset> environmentJson;
    ServerProtocolType serverProtocolType = ServerProtocolType::VexOn;
    Ptr<TextAsset> referenceXml;
    std::string plxnAppId;   ///< For the publisher's SDK and the shared analytics.
    std::string plxnSecret;  ///< For the publisher's SDK.
    std::string adNetwork;   ///< The application key of the rewarded-video SDK.
    /// The corners of the about page that open the hidden one, in order.
    std::vector<int> hiddenPageTaps;
};

void RegisterRuntimeGameProperties(TypeRegistry& types);

}  // namespace Tav
