/*
 * Builds the filesystem errors that serve as causes of IOExceptions, and finds them again.
 * FailureCode and FailedPath walk from a failure through its causes, and RethrowAsFailureOf uses
 * the first of them to rebuild a failure of the temporary copy under the target's name.
 */
#include "runtime/base/file_failure.h"

#include "runtime/base/exceptions.h"
#include "runtime/base/text.h"

namespace Tav {

std::exception_ptr FileFailure(const std::filesystem::path& path, std::error_code error) {
    return std::make_exception_ptr(std::filesystem::filesystem_error(error.message(), path, error));
}

std::exception_ptr FileFailure(const std::filesystem::path& path, int error) {
    // An errno belongs to the generic category, whose codes compare with std::errc values.
    return FileFailure(path, std::error_code(error, std::generic_category()));
}

std::error_code FailureCode(const std::exception_ptr& failure) {
    for (std::exception_ptr link = failure; link; link = Inspect(link).cause) {
        try {
            std::rethrow_exception(link);
        } catch (const std::filesystem::filesystem_error& error) {
            return error.code();
        } catch (...) {
        }
    }
    return std::make_error_code(std::errc::io_error);
}

// Call it only while an exception is being handled: a bare throw without one ends the program.
void RethrowAsFailureOf(const std::filesystem::path& target, const std::filesystem::path& temporary) {
    std::error_code unknown;
    // Links are not followed, so a link in the copy's place counts as something other than a plain
    // file. When there is no copy, the failure is renamed below.
    const std::filesystem::file_status status = std::filesystem::symlink_status(temporary, unknown);
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) throw;
    // Another writer holds it: once removed, a new one is made, so it is the player's to remove as well.
    if (FailureCode(std::current_exception()) == std::errc::operation_would_block) throw;

    const auto told = [&](const IOException& failure) {
        return ReplaceAll(failure.Message(), "'" + temporary.string() + "'", "'" + target.string() + "'");
    };
    try {
        // Rethrown to sort it by type: FileNotFoundException is caught first because it derives
        // from IOException, and what is neither leaves unchanged.
        throw;
    } catch (const FileNotFoundException& failure) {
        throw FileNotFoundException(told(failure),
                                    FileFailure(target, FailureCode(std::current_exception())));
    } catch (const IOException& failure) {
        throw IOException(told(failure), FileFailure(target, FailureCode(std::current_exception())));
    }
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
