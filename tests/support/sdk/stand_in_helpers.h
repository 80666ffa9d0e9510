// The player's side of the local stand-ins: their buttons, and their log.
#pragma once

#include <string>
#include <vector>

#include "support/engine/test_engine.h"

namespace Tav::Testing {

/// A real click on a button of the open dialog, such as "AcceptConsent" or "ConfirmPurchase". It runs no
/// frame after the one that delivers the click. Throws if no such button shows.
void ClickStandInButton(TestEngine& engine, const std::string& name);

/// What one service, such as "social", has logged in this data folder; without the times.
std::vector<std::string> ServiceLog(const std::string& service);

}  // namespace Tav::Testing
