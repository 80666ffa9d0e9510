#include "runtime/base/kept_aside.h"

#include "runtime/base/exceptions.h"
#include "runtime/base/file_failure.h"
#include "runtime/base/parse.h"
#include "runtime/base/stream.h"
#include "runtime/base/write_guard.h"

namespace Tav {

namespace fs = std::filesystem;

namespace {

/// Where the damaged file at `path` is kept under `number`.
fs::path CopyNumbered(const fs::path& path, int64_t number) {
    return path.string() + ".damaged" + std::to_string(number);
}

}  // namespace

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
        target = CopyNumbered(path, number);
    }
    WriteGuard::Check(path);
    std::error_code error;
    fs::rename(path, target, error);
    if (error) {
        throw IOException("Cannot move '" + path.string() + "' aside: " + error.message(),
                          FileFailure(path, error));
    }
    return target;
}

namespace {

/// The numbers of the copies kept of the file at `path`, from the oldest. What is no plain file is none.
std::vector<int64_t> NumbersOfCopies(const fs::path& path) {
    const std::string prefix = path.filename().string() + ".damaged";
    std::vector<int64_t> numbers;
    std::error_code error;
    for (fs::directory_iterator entry(path.parent_path(), error), end; !error && entry != end;
         entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        std::error_code unknown;
        if (!name.starts_with(prefix) || !entry->is_regular_file(unknown)) continue;
        const std::string_view digits = std::string_view(name).substr(prefix.size());
        if (digits.empty() || !std::ranges::all_of(digits, [](char c) { return c >= '0' && c <= '9'; }))
            continue;
        if (const std::optional<int32_t> number = TryParse<int32_t>(digits); number && *number > 0) {
            numbers.push_back(*number);
        }
    }
    if (error) {
        throw IOException("Cannot list '" + path.parent_path().string() + "': " + error.message(),
                          FileFailure(path.parent_path(), error));
    }
    std::ranges::sort(numbers);
    return numbers;
}

bool Holds(const fs::path& copy, std::string_view content) {
    try {
        return AsText(ReadAllBytes(copy, content.size())) == content;
    } catch (const IOException&) {
        return false;
    }
}

}  // namespace

fs::path KeepCopy(const fs::path& path, std::string_view content, std::size_t newest) {
    std::vector<int64_t> numbers = NumbersOfCopies(path);
    if (!numbers.empty() && Holds(CopyNumbered(path, numbers.back()), content)) {
        return CopyNumbered(path, numbers.back());
    }
    numbers.push_back(numbers.empty() ? 1 : numbers.back() + 1);
    const fs::path copy = CopyNumbered(path, numbers.back());
    WriteAllTextAtomically(copy, content);
    for (std::size_t index = 0; index + newest < numbers.size(); ++index) {
        const fs::path old = CopyNumbered(path, numbers[index]);
        WriteGuard::Check(old);
        std::error_code error;
        if (!fs::remove(old, error) && error) {
            throw IOException("Cannot remove '" + old.string() + "': " + error.message(),
                              FileFailure(old, error));
        }
    }
    return copy;
}

}  // namespace Tav
