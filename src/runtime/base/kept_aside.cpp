#include "runtime/base/kept_aside.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <functional>
#include <vector>

#include "runtime/base/data_file.h"
#include "runtime/base/exceptions.h"
#include "runtime/base/file_failure.h"
#include "runtime/base/stream.h"

namespace Tav {

namespace fs = std::filesystem;

namespace {

/// A copy's number, in decimal without leading zeros, of whatever length: a name is a copy's whether or not
/// its number fits any integer.
struct CopyNumber {
    std::string digits;

    CopyNumber Next() const {
        std::string next = digits;
        auto digit = next.rbegin();
        for (; digit != next.rend() && *digit == '9'; ++digit) *digit = '0';
        if (digit == next.rend()) {
            next.insert(next.begin(), '1');
        } else {
            ++*digit;
        }
        return {next};
    }

    friend bool operator<(const CopyNumber& a, const CopyNumber& b) {
        return a.digits.size() != b.digits.size() ? a.digits.size() < b.digits.size() : a.digits < b.digits;
    }
};

/// Where the damaged file at `path` is kept under `number`.
fs::path CopyNumbered(const fs::path& path, const CopyNumber& number) {
    return path.string() + ".damaged" + number.digits;
}

}  // namespace

bool IsLink(const fs::path& path) {
    std::error_code unknown;
    return fs::symlink_status(path, unknown).type() == fs::file_type::symlink;
}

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
    for (CopyNumber number{"1"}; target.empty() || IsTaken(target); number = number.Next()) {
        target = CopyNumbered(path, number);
    }
    try {
        DataFile::Rename(path, target);
    } catch (const IOException& failure) {
        throw IOException("Cannot move '" + path.string() + "' aside: " + failure.Message(),
                          std::current_exception());
    }
    DataFile::SyncFolderOf(path);
    return target;
}

namespace {

/// The numbers under which something is kept of the file at `path`, from the oldest, of what `counts`.
std::vector<CopyNumber> NumbersKept(const fs::path& path,
                                    const std::function<bool(const fs::directory_entry&)>& counts) {
    const std::string prefix = path.filename().string() + ".damaged";
    std::vector<CopyNumber> numbers;
    std::error_code error;
    for (fs::directory_iterator entry(path.parent_path(), error), end; !error && entry != end;
         entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        if (!name.starts_with(prefix)) continue;
        const std::string_view digits = std::string_view(name).substr(prefix.size());
        if (digits.empty() || digits[0] == '0' ||
            !std::ranges::all_of(digits, [](char c) { return c >= '0' && c <= '9'; }))
            continue;
        if (counts(*entry)) numbers.push_back({std::string(digits)});
    }
    if (error) {
        throw IOException("Cannot list '" + path.parent_path().string() + "': " + error.message(),
                          FileFailure(path.parent_path(), error));
    }
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

/// The numbers of the copies kept of the file at `path`, from the oldest. What is no plain file is none.
std::vector<CopyNumber> NumbersOfCopies(const fs::path& path) {
    return NumbersKept(path, [](const fs::directory_entry& entry) {
        std::error_code unknown;
        return entry.symlink_status(unknown).type() == fs::file_type::regular;
    });
}

/// Whether the folder takes the copy's name, and that of the temporary that it is written to.
bool Fits(const fs::path& copy) {
    const fs::path folder = copy.has_parent_path() ? copy.parent_path() : fs::path(".");
    const long longest = pathconf(folder.c_str(), _PC_NAME_MAX);
    return copy.filename().native().size() + std::string_view(".tmp").size() <=
           static_cast<std::size_t>(longest > 0 ? longest : NAME_MAX);
}

/// The number above every copy's. Whatever else stands at a copy's name, a folder or a kept link, is passed
/// over, here or once the number is found taken.
CopyNumber FirstAbove(const std::vector<CopyNumber>& copies) {
    return copies.empty() ? CopyNumber{"1"} : copies.back().Next();
}

bool Holds(const fs::path& copy, std::string_view content) {
    try {
        const DataFile::Contents kept = DataFile::Read(copy, content.size());
        return kept.isWhole && AsText(kept.bytes) == content;
    } catch (const IOException&) {
        return false;
    }
}

}  // namespace

fs::path KeepCopy(const fs::path& path, std::string_view content, std::size_t newest) {
    std::vector<CopyNumber> numbers = NumbersOfCopies(path);
    if (!numbers.empty() && Holds(CopyNumbered(path, numbers.back()), content)) {
        return CopyNumbered(path, numbers.back());
    }
    CopyNumber number = FirstAbove(numbers);
    if (!Fits(CopyNumbered(path, number))) {
        // Past the longest name that the folder takes, the numbers start again at the first one free.
        for (number = CopyNumber{"1"}; IsTaken(CopyNumbered(path, number)); number = number.Next()) {
            if (Holds(CopyNumbered(path, number), content)) return CopyNumbered(path, number);
        }
    }
    while (IsTaken(CopyNumbered(path, number))) number = number.Next();
    const fs::path copy = CopyNumbered(path, number);
    DataFile::Replace(copy, AsBytes(content));
    numbers.push_back(number);
    for (std::size_t index = 0; index + newest < numbers.size(); ++index) {
        const fs::path old = CopyNumbered(path, numbers[index]);
        try {
            DataFile::Remove(old);
        } catch (const IOException& failure) {
            throw IOException("Cannot remove '" + old.string() + "': " + failure.Message(),
                              std::current_exception());
        }
    }
    return copy;
}

namespace {

/// What stands at the path itself, a link and not what it leads to, and where on the disk: two names of it
/// tell the same. Throws IOException.
struct stat Identity(const fs::path& path) {
    struct stat status{};
    if (::lstat(path.c_str(), &status) != 0) {
        const int error = errno;
        throw IOException("Cannot examine '" + path.string() + "': " + std::strerror(error),
                          FileFailure(path, error));
    }
    return status;
}

bool IsSame(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

}  // namespace

fs::path KeepLink(const fs::path& path) {
    const struct stat link = Identity(path);
    if (!S_ISLNK(link.st_mode)) {
        throw IOException("Cannot keep '" + path.string() + "' aside: it is no link",
                          FileFailure(path, EINVAL));
    }
    const std::vector<CopyNumber> kept = NumbersKept(path, [&link](const fs::directory_entry& entry) {
        struct stat status{};
        return ::lstat(entry.path().c_str(), &status) == 0 && IsSame(status, link);
    });
    if (!kept.empty()) return CopyNumbered(path, kept.back());

    CopyNumber number = FirstAbove(NumbersOfCopies(path));
    if (!Fits(CopyNumbered(path, number))) number = CopyNumber{"1"};
    try {
        while (true) {
            while (IsTaken(CopyNumbered(path, number))) number = number.Next();
            try {
                DataFile::AddName(path, CopyNumbered(path, number));
                break;
            } catch (const IOException&) {
                const std::error_code error = FailureCode(std::current_exception());
                // Taken since it was found free.
                if (error == std::errc::file_exists) continue;
                // A folder that takes no second name of it, or none of a link that is another's.
                if (error != std::errc::operation_not_permitted && error != std::errc::too_many_links &&
                    error != std::errc::not_supported) {
                    throw;
                }
                DataFile::Rename(path, CopyNumbered(path, number));
                break;
            }
        }
    } catch (const IOException& failure) {
        throw IOException("Cannot keep '" + path.string() + "' aside: " + failure.Message(),
                          std::current_exception());
    }
    DataFile::SyncFolderOf(path);
    return CopyNumbered(path, number);
}

}  // namespace Tav
