// The small pages behind the settings. The texts of the credits and the licenses are their templates'.
#pragma once

#include <vector>

#include "shell/meta_delegates.h"
#include "shell/screens/dialog_contracts.h"

namespace Tav {
class IReference;
class PlxnWrapper;
class TypeRegistry;
}  // namespace Tav

namespace Tav::Kel {

struct EnvironmentState;

class VersionPageViewModel : public WithCompositeDisposable, public IRootDialogViewModel {
public:
    VersionPageViewModel();

    std::string version;
    std::string engineVersion;
};

/// Opens the hidden page after the right taps on its corners. A wrong tap may be the first of a new try.
class AboutPopupViewModel final : public VersionPageViewModel {
public:
    /// The corners are numbered in the order of their commands. `showSecret` may be empty.
    AboutPopupViewModel(ShowSecretDialog showSecret, std::vector<int> expectedTaps);

    ReactiveProperty<bool> activeSecret;  ///< Always false.
    ReactiveCommand<> secretLU;
    ReactiveCommand<> secretLD;
    ReactiveCommand<> secretRU;
    ReactiveCommand<> secretRD;

private:
    void SecretTap(int corner);

    ShowSecretDialog showSecret_;
    std::vector<int> expectedTaps_;
    std::size_t position_ = 0;
};

class CreditsPopupViewModel final : public WithCompositeDisposable, public IRootDialogViewModel {};
class LicensePopupViewModel final : public VersionPageViewModel {};

/// The build, its services and the device, for developers and support staff. It shows no secret.
class SecretPageViewModel final : public WithCompositeDisposable, public IRootDialogViewModel {
public:
    SecretPageViewModel(const Ptr<EnvironmentState>& environment, const Ptr<PlxnWrapper>& publisher,
                        const Ptr<IReference>& reference);

    /// Published twice: first without the A/B-testing section, then whole, notifying even when unchanged.
    ReactiveProperty<std::string> textSecret;

private:
    std::string abTesting_;  ///< The A/B-testing section; empty until built.
};

void RegisterInfoPages(TypeRegistry& types);

}  // namespace Tav::Kel
