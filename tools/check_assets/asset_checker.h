// Loads every asset, and tells what would fail, or be passed over in silence, while the game is played.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace Tav::Kel {

/// One "file:line: message" for each fault, in the order of finding. It starts an engine of its own, with a
/// graphics context for the shaders, so none may be running. That engine keeps its files in `scratch`.
std::vector<std::string> CheckAssets(std::vector<std::filesystem::path> roots,
                                     const std::filesystem::path& scratch);

}  // namespace Tav::Kel
