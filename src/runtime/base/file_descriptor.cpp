#include "runtime/base/file_descriptor.h"

#include <unistd.h>

#include <cerrno>

namespace Tav {

FileDescriptor& FileDescriptor::operator=(FileDescriptor&& other) noexcept {
    if (this != &other) {
        Close();
        descriptor_ = std::exchange(other.descriptor_, -1);
    }
    return *this;
}

FileDescriptor::~FileDescriptor() {
    Close();
}

int FileDescriptor::Close() noexcept {
    if (descriptor_ < 0) return 0;
    // Linux frees the descriptor even when close fails, so it is never tried again.
    return ::close(std::exchange(descriptor_, -1)) == 0 ? 0 : errno;
}

}  // namespace Tav
