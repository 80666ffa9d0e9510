/*
 * Makes a folder under the system's temporary path, with a new GUID in its name to keep tests
 * apart.
 */
#include "support/runtime/temporary_folder.h"

#include "runtime/base/guid.h"

namespace Tav::Testing {

TemporaryFolder::TemporaryFolder()
    : path_(std::filesystem::temp_directory_path() / ("kel-" + Guid::NewGuid().ToString())) {
    std::filesystem::create_directories(path_);
}

TemporaryFolder::~TemporaryFolder() {
    std::error_code ignored;
    // The overload with an error code reports failure without throwing from the destructor.
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace Tav::Testing
