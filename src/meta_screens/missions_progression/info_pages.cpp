/*
 * Fills the version, about, credits, license and secret pages with text that is gathered when each
 * page is built. The about page also listens to four corner commands: each tap goes to SecretTap
 * with its corner's number, and the full expected sequence calls the delegate for the hidden page.
 * The secret page joins its facts about the build, services and device into a single string, so
 * its template needs just one member.
 */
#include "meta_screens/missions_progression/info_pages.h"

#include "engine/graphics/graphics.h"
#include "engine/system/application.h"
#include "reference/reference.h"
#include "runtime/base/format.h"
#include "runtime/base/text.h"
#include "runtime/reflection/type_registry.h"
#include "sdk/reporting_sdk.h"
#include "sdk/sdk.h"
#include "services/platform/build_info.h"
#include "services/wrappers/publisher.h"
#include "shell/environment_state.h"

namespace Tav::Kel {
namespace {

/// The engine is released with the game, and has no number of its own.
const std::string& EngineVersion() {
    return Application::version();
}

std::string Line(std::string_view name, std::string_view value) {
    return Format("<b>{0}:</b> {1}\n", name, value);
}

// Gives a bold heading on a line of its own, then each pair as a Line indented by two spaces.
std::string Section(std::string_view heading,
                    std::initializer_list<std::pair<const char*, std::string>> lines) {
    std::string text = Format("<b>{0}</b>\n", heading);
    for (const auto& [name, value] : lines) text += "  " + Line(name, value);
    return text;
}

}  // namespace

VersionPageViewModel::VersionPageViewModel()
    : version(Application::version()), engineVersion(EngineVersion()) {}

AboutPopupViewModel::AboutPopupViewModel(ShowSecretDialog showSecret, std::vector<int> expectedTaps)
    : showSecret_(std::move(showSecret)), expectedTaps_(std::move(expectedTaps)) {
    int corner = 0;
    // The order of this list sets the corner numbers that expectedTaps uses: LU is 0, LD 1, RU 2
    // and RD 3. Reordering it changes the secret sequence.
    for (const ReactiveCommand<>& tap : {secretLU, secretLD, secretRU, secretRD}) {
        tap.Subscribe(*this, [this, corner] { SecretTap(corner); });
        ++corner;
    }
}

void AboutPopupViewModel::SecretTap(int corner) {
    // With no expected taps there is nothing to compare with, and reading expectedTaps_[0] would
    // be out of range.
    if (expectedTaps_.empty()) return;
    // A wrong tap restarts the sequence and is then tested as its first tap. With {0, 2} expected,
    // the taps 0, 0, 2 open the page: the second 0 resets position_ to 0, matches there and moves
    // it back to 1.
    if (corner != expectedTaps_[position_]) position_ = 0;
    if (corner != expectedTaps_[position_] || ++position_ < expectedTaps_.size()) return;
    // Starting over before the call lets the same sequence open the page again.
    position_ = 0;
    if (showSecret_) showSecret_({});
}

SecretPageViewModel::SecretPageViewModel(const Ptr<EnvironmentState>& environment,
                                         const Ptr<PlxnWrapper>& publisher,
                                         const Ptr<IReference>& reference) {
    // The entries are evaluated once, so the page is a snapshot. The default reference version
    // must exist, since it is read without a check, while a missing user id shows as empty.
    const std::string paragraphs[] = {
        Line("ENGINE VERSION", EngineVersion()),
        Line("REFERENCES VERSION",
             reference->Get<ReferenceVersionRef>(ReferenceVersionRef::DefaultId)->version),
        Section("BUILD INFO", {{"BUILD TAG", BuildInfo::buildTag()},
                               {"BUNDLE ID", Application::identifier()},
                               {"BUNDLE VERSION", Application::version()},
                               {"BUILD VERSION", BuildInfo::bundleVersion()}}),
        Section("VEXON", {{"CGS ID", environment->cgsId}, {"EDGE URL", environment->cgsUrl}}),
        Section("PLXN", {{"APP ID", publisher->appId()},
                         {"CLIENT SECRET KEY", publisher->maskedSecret()},
                         {"USER ID", publisher->userId().value_or("")}}),
        Section(ToUpper(Sdk().social->Name()), {{"APP ID", Sdk().social->AppId()}}),
        Section("SYSTEM INFO", {{"DEVICE TYPE", Graphics::capabilities().api},
                                {"DEVICE NAME", Graphics::capabilities().driver},
                                {"MULTITHREADED RENDERING", "False"},
                                {"GPU SKINNING", "False"}}),
    };
    std::string text;
    // Each paragraph already ends its last line, so the extra newline leaves a blank line between
    // paragraphs.
    for (const std::string& paragraph : paragraphs) text += paragraph + "\n";
    // abTesting_ is still empty here, so this first value ends after the system information.
    textSecret.SetValue(text + abTesting_);
    abTesting_ = Section("AB TESTING", {{"replays_cdn", ""}});
    textSecret.SetValueAndForceNotify(text + abTesting_);
}

void RegisterInfoPages(TypeRegistry& types) {
    types.Class<VersionPageViewModel, IRootDialogViewModel>("VersionPageViewModel")
        .Member<&VersionPageViewModel::version>("version")
        .Member<&VersionPageViewModel::engineVersion>("engineVersion");
    types.Class<AboutPopupViewModel, VersionPageViewModel>("AboutPopupViewModel")
        .Member<&AboutPopupViewModel::activeSecret>("activeSecret")
        .Member<&AboutPopupViewModel::secretLU>("secretLU")
        .Member<&AboutPopupViewModel::secretLD>("secretLD")
        .Member<&AboutPopupViewModel::secretRU>("secretRU")
        .Member<&AboutPopupViewModel::secretRD>("secretRD");
    types.Class<CreditsPopupViewModel, IRootDialogViewModel>("CreditsPopupViewModel");
    types.Class<LicensePopupViewModel, VersionPageViewModel>("LicensePopupViewModel");
    types.Class<SecretPageViewModel, IRootDialogViewModel>("SecretPageViewModel")
        .Member<&SecretPageViewModel::textSecret>("textSecret");
}

}  // namespace Tav::Kel
