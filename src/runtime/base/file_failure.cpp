#include "runtime/base/file_failure.h"

#include "runtime/base/exceptions.h"

namespace Tav {

std::exception_ptr FileFailure(const std::filesystem::path& path, std::error_code error) {
    return std::make_exception_ptr(std::filesystem::filesystem_error(error.message(), path, error));
}

std::exception_ptr FileFailure(const std::filesystem::path& path, int error) {
    return FileFailure(path, std::error_code(error, std::generic_category()));
}

std::optional<std::filesystem::path> FailedPath(const std::exception_ptr& failure) {
    for (std::exception_ptr link = failure; link; link = Inspect(link).cause) {
        try {
            std::rethrow_exception(link);
        } catch (const std::filesystem::filesystem_error& error) {
            if (!error.path1().empty()) return error.path1();
        } catch (...) {
        }
    }
    return std::nullopt;
}

}  // namespace Tav
