// An open file of the system, owned by one object and closed once, whatever throws meanwhile.
#pragma once

#include <utility>

namespace Tav {

class FileDescriptor {
public:
    FileDescriptor() = default;
    /// Takes over `descriptor`, which may be negative for none.
    explicit FileDescriptor(int descriptor) noexcept : descriptor_(descriptor) {}
    FileDescriptor(FileDescriptor&& other) noexcept : descriptor_(std::exchange(other.descriptor_, -1)) {}
    FileDescriptor& operator=(FileDescriptor&& other) noexcept;
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor();

    int Get() const { return descriptor_; }
    explicit operator bool() const { return descriptor_ >= 0; }

    /// Closes it now, and returns 0 or the `errno` of the failure, which may be that of an earlier write.
    int Close() noexcept;

private:
    int descriptor_ = -1;
};

}  // namespace Tav
