/*
 * Lowers the process's soft file size limit and returns a disposable that restores both the limit
 * and the signal handler.
 */
#include "support/runtime/file_size_limit.h"

#include <csignal>

namespace Tav::Testing {

Disposable LimitFileSize(rlim_t size) {
    rlimit original{};
    getrlimit(RLIMIT_FSIZE, &original);
    const rlimit limited{size, original.rlim_max};
    // Past the limit the system raises SIGXFSZ, which by default ends the process; ignored, the
    // write just fails.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &limited);
    return MakeDisposable([=] {
        setrlimit(RLIMIT_FSIZE, &original);
        std::signal(SIGXFSZ, previousHandler);
    });
}

}  // namespace Tav::Testing
