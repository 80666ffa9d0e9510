// The reference data as authors write it: `<Records>` definitions under assets/Reference, in which an element
// is a record of the class it is named after. They are assets, so presets, parameters and repeats work in
// them.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/resources/asset.h"
#include "engine/resources/asset_element.h"

namespace Tav {

/// Every record, by the name of its definition and then as written. Fails, with file and line, for what the
/// record loader would pass over: an unknown class or member, and a missing or repeated id. With `onFailure`
/// it tells that instead, leaves out what is at fault, and reads on.
std::vector<AssetElement> ReadReferenceRecords(
    const std::function<void(const AssetException&)>& onFailure = {});

/// Those records as the one document that the game loads.
std::string BuildReferenceXml();

}  // namespace Tav
