/*
 * Fetches the environment state and the reference data over the web. The environment is requested
 * and decoded from JSON on each call, while the reference goes through a local file that is
 * refreshed if needed, read, unpacked and then decoded into a cached reference.
 */
#include "shell/boot/online_factories.h"

#include <md5.h>

#include "content/registration/serialization_initializer.h"
#include "engine/system/application.h"
#include "engine/system/web_request.h"
#include "foundation/files/etagged_files.h"
#include "foundation/files/lz4_stream.h"
#include "foundation/json/json.h"
#include "reference/reference.h"

namespace Tav::Kel {

namespace {

// The returned pointer refers to the local buffer, and building the string copies the digits out
// before that buffer goes away.
std::string Md5Hex(const std::string& text) {
    char digits[MD5_DIGEST_STRING_LENGTH];
    return MD5Data(reinterpret_cast<const uint8_t*>(text.data()), text.size(), digits);
}

}  // namespace

OnlineEnvironmentStateFactory::OnlineEnvironmentStateFactory(std::string baseUrl,
                                                             std::string environmentStateFileName,
                                                             Ptr<IJSON> json)
    : baseUrl_(std::move(baseUrl)),
      environmentStateFileName_(std::move(environmentStateFileName)),
      json_(std::move(json)) {}

Task<Ptr<EnvironmentState>> OnlineEnvironmentStateFactory::Create() {
    const std::filesystem::path address = std::filesystem::path(baseUrl_) / environmentStateFileName_;
    const WebResponse response = co_await SendWebRequest({.url = address.string()});
    if (response.result == WebResult::ConnectionError) {
        throw TimeoutException("OnlineEnvironmentStateFactory");
    }
    co_return json_->Decode<Ptr<EnvironmentState>>(response.body);
}

OnlineReferenceFactory::OnlineReferenceFactory(Ptr<IDownloadableFilesFactory> dfFactory)
    : dfFactory_(std::move(dfFactory)) {}

std::filesystem::path OnlineReferenceFactory::LocalPathOf(const std::string& address) {
    const std::string fileName = std::filesystem::path(address).filename().string();
    // The hash of the whole address keeps equal file names apart: a/ref.bin and b/ref.bin both end
    // in ref.bin but get different prefixes, so neither overwrites the other.
    return Application::temporaryCachePath() / (Md5Hex(address) + "_" + fileName);
}

Task<Ptr<IReference>> OnlineReferenceFactory::Create(ABTestingResolution abTestingResolution) {
    // A missing key is reported before any download starts.
    const std::string* address = FindValue(abTestingResolution, "reference_binary");
    if (address == nullptr) {
        throw KeyNotFoundException("The A/B-testing resolution has no 'reference_binary'");
    }
    const std::filesystem::path localPath = LocalPathOf(*address);
    co_await CheckAndDownloadETagged(dfFactory_, *address, localPath, nullptr, {});

    Bytes bytes = ReadAllBytes(localPath);
    // The data itself tells whether it is compressed; without a proper header the bytes are
    // decoded as they are.
    if (LZ4Header::HaveProperBlockHeader(bytes)) {
        bytes = Lz4Decoder::Decode(bytes);
    }
    // Lets a frame pass between reading and unpacking the file and decoding it, so the two do not
    // add up to one long stall.
    co_await Tasks::NextFrame();

    SerializationInitializer::Init();
    MemoryStream stream(std::move(bytes));
    co_return Make<CachedReference>(Reference::CreateFromStream(stream));
}

}  // namespace Tav::Kel
