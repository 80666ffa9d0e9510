#include "runtime/base/kept_aside.h"

#include "runtime/base/exceptions.h"
#include "runtime/base/file_failure.h"

namespace Tav {

namespace fs = std::filesystem;

bool IsTaken(const fs::path& path) {
    std::error_code error;
    const fs::file_status status = fs::symlink_status(path, error);
    if (!fs::status_known(status)) {
        throw IOException("Cannot examine '" + path.string() + "': " + error.message(),
                          FileFailure(path, error));
    }
    return fs::exists(status);
}

fs::path MoveAside(const fs::path& path) {
    fs::path target;
    for (int number = 1; target.empty() || IsTaken(target); ++number) {
        target = path.string() + ".damaged" + std::to_string(number);
    }
    std::error_code error;
    fs::rename(path, target, error);
    if (error) {
        throw IOException("Cannot move '" + path.string() + "' aside: " + error.message(),
                          FileFailure(path, error));
    }
    return target;
}

}  // namespace Tav
