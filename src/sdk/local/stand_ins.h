// The local stand-ins for the outside services. None uses the network, and none claims to be the real thing:
// what a service would be told goes to "services.log", and what it would show is a dialog that says so.
#pragma once

#include "sdk/advertising_sdk.h"
#include "sdk/device_sdk.h"
#include "sdk/publisher_sdk.h"
#include "sdk/reporting_sdk.h"

namespace Tav::StandIns {

/// One notice, to accept for good or to decline. It collects nothing, so children need no flow of their own.
Ptr<IConsentSdk> Consent();
/// Its server data is "server_data.json" in the data folder, if there is one; it is also sent at each login.
Ptr<IPublisherSdk> Publisher();
/// Lists the products of the settings and charges nothing. No purchase is ever pending.
Ptr<IStoreSdk> Store();
/// Has no tickets.
Ptr<ISupportSdk> Support();
/// Keeps the schedule, and shows nothing.
Ptr<PLXNNotificationCenter> Notifications();

Ptr<ICrashSdk> CrashReports();
/// Nobody ever logs in. It takes events before it is initialised, too.
Ptr<ISocialSdk> SocialNetwork();

/// A timed placeholder. Leaving it early counts as a failed show here, and as a skipped one below.
Ptr<IAdNetworkSdk> AdNetwork();
Ptr<IPublisherVideoSdk> PublisherVideo();

/// Never reports a connection, has no id and grants no permission.
Ptr<IDeviceSdk> Device();
Ptr<ANR> HangProbe();

}  // namespace Tav::StandIns
