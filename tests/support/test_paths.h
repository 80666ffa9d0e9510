// Where tests find files of the checkout, whatever their working directory.
#pragma once

#include <filesystem>

namespace Tav::Testing {

/// The root of the checkout: the folder that holds assets/ and tests/.
std::filesystem::path ProjectFolder();

/// The build tree that the running test belongs to.
std::filesystem::path BuildFolder();

}  // namespace Tav::Testing
