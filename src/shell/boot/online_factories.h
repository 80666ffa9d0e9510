// The environment and the reference data from a server, for a build that does not embed them.
#pragma once

#include <filesystem>

#include "shell/environment_state.h"

namespace Tav {
class IDownloadableFilesFactory;
class IJSON;
}  // namespace Tav

namespace Tav::Kel {

struct TimeoutException : Exception {
    using Exception::Exception;
};

class OnlineEnvironmentStateFactory final : public virtual Object {
public:
    OnlineEnvironmentStateFactory(std::string baseUrl, std::string environmentStateFileName, Ptr<IJSON> json);

    /// A network error is a `TimeoutException`.
    Task<Ptr<EnvironmentState>> Create();

private:
    std::string baseUrl_;
    std::string environmentStateFileName_;
    Ptr<IJSON> json_;
};

class OnlineReferenceFactory final : public virtual Object {
public:
    explicit OnlineReferenceFactory(Ptr<IDownloadableFilesFactory> dfFactory);

    /// Reads the binary form, compressed or not, from the address under "reference_binary". A copy is kept,
    /// and downloaded again only when its entity tag has changed.
    Task<Ptr<IReference>> Create(ABTestingResolution abTestingResolution);

    static std::filesystem::path LocalPathOf(const std::string& address);

private:
    Ptr<IDownloadableFilesFactory> dfFactory_;
};

}  // namespace Tav::Kel
