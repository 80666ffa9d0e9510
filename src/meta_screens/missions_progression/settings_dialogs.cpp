/*
 * Connects the commands of two settings dialogs to links, popups, the support desk and the stored
 * settings. The first dialog offers its settings as a list of toggles that changes with the
 * privacy option; the second exposes sound and music directly and adds the player's name and id,
 * taken from the meta model. Before it opens support, the second also attaches a JSON text about
 * the player and device, built by hand at the bottom.
 */
#include "meta_screens/missions_progression/settings_dialogs.h"

#include "content/meta/config.h"
#include "engine/system/application.h"
#include "engine/system/system_info.h"
#include "meta_screens/missions_progression/notifications.h"
#include "reference/reference.h"
#include "rules/client/toggle_view_model.h"
#include "rules/meta_models/player_model.h"
#include "runtime/base/format.h"
#include "runtime/reflection/type_registry.h"
#include "services/platform/platform.h"
#include "services/wrappers/support.h"
#include "shell/persistent_settings.h"
#include "widgets/selection/selection_pipelines.h"

namespace Tav::Kel {
namespace {

// Ids of `CommonRef` records, whose values are the links; the addresses themselves are reference
// data.
constexpr const char* COMMUNITY_URL_ID = "id_settings_community_url";
constexpr const char* PRIVACY_URL_ID = "id_settings_privacy_url";
constexpr const char* TERMOFUSE_URL_ID = "id_settings_termofuse_url";

// Returns the record's own string by reference, so a caller that keeps the link must copy it.
const std::string& LinkOf(const IReference& reference, const char* id) {
    return reference.Get<CommonRef>(id)->value;
}

std::string JsonString(std::string_view text) {
    std::string quoted = "\"";
    for (const char character : text) {
        // The cast matters where `char` is signed: the bytes of a non-ASCII letter would be
        // negative there and be taken for control characters.
        if (static_cast<unsigned char>(character) < ' ') {
            quoted += Format("\\u{0:X4}", static_cast<int>(character));
            continue;
        }
        if (character == '"' || character == '\\') quoted += '\\';
        quoted += character;
    }
    return quoted + '"';
}

}  // namespace

GameSettingsViewModel::GameSettingsViewModel(const Ptr<PersistentSettings>& settings,
                                             const Ptr<IReference>& reference, ShowLicensePopup showLicenses,
                                             ShowAboutPopupDialog showAbout,
                                             const Ptr<IQuillonSupport>& supportDesk) {
    support.Subscribe(*this, [supportDesk] { supportDesk->Show(); });
    license.Subscribe(*this, [showLicenses] { showLicenses({}); });
    about.Subscribe(*this, [showAbout] { showAbout({}); });
    // The link is looked up at each tap, so the callback holds on to the reference data.
    privacy.Subscribe(*this, [reference] { Application::OpenUrl(LinkOf(*reference, PRIVACY_URL_ID)); });
    termofuse.Subscribe(*this, [reference] { Application::OpenUrl(LinkOf(*reference, TERMOFUSE_URL_ID)); });

    // Made once, outside the selection below, so the same four toggles appear in every list it
    // produces.
    const std::vector common{Make<ToggleViewModel>("LID_SFX", settings->sound),
                             Make<ToggleViewModel>("LID_MUSIC", settings->music),
                             Make<ToggleViewModel>("LID_CAMERA_FLOW", settings->cameraFollows),
                             Make<ToggleViewModel>("LID_SIMPLE_HUD", settings->simpleHud)};
    const auto switchSets = settings->ccpaDoNotSellVisible.Select([common, settings](bool offersOptOut) {
        // Works on a copy, so that `common` stays at four entries and the opt-out toggle is not
        // added again each time the flag changes. The list has five entries while the flag is on,
        // and four otherwise.
        auto all = common;
        if (offersOptOut) {
            all.push_back(
                Make<ToggleViewModel>("Do Not Sell My Personal Information", settings->ccpaDoNotSell));
        }
        return all;
    });
    // The toggles already are view models, so the factory just hands each one through.
    switches = AddTo(ToDisposableSelectionCollection(switchSets, std::identity()), *this);
}

SettingsMenuViewModel::SettingsMenuViewModel(
    const MetaProperty& meta, const Ptr<PersistentSettings>& settings, ShowAboutPopupDialog showAbout,
    ShowCreditsPopupDialog showCredits, ShowLocalizedTextHint showHint, const Ptr<IReference>& reference,
    const Ptr<IQuillonSupport>& supportDesk, ShowLicensePopup showLicenses,
    const Ptr<NotificationsViewModel>& notifications)
    : enableSfx(settings->sound), enableMusic(settings->music), supportBadge(notifications->supportBadge) {
    // The outer lambda captures by reference because it is used only inside this constructor. The
    // subscription outlives it and so takes its own copy of the link, looked up now and not at the
    // tap.
    const auto openLink = [&](const ReactiveCommand<>& command, const char* id) {
        command.Subscribe(*this, [link = LinkOf(*reference, id)] { Application::OpenUrl(link); });
    };
    openLink(community, COMMUNITY_URL_ID);
    openLink(privacy, PRIVACY_URL_ID);
    openLink(termofuse, TERMOFUSE_URL_ID);

    using Model = const Ptr<IMetaModel>&;
    // These values are streams over the model, so a renamed or newly levelled player shows up
    // without reopening the dialog.
    playerName = meta.Select([](Model model) { return model->player().nickname(); });
    playerId = meta.Select([](Model model) { return model->player().id; });
    // Covers only the number of changes left. The level is a separate condition, met from the
    // minimum onward: at a minimum of 10, level 10 passes.
    canChangeName = meta.Select([](Model model) { return model->player().nicknameChangesRemaining() > 0; });
    suitableLevelToChangeName = meta.Select(
        [](Model model) { return model->player().level() >= model->player().minLevelToChangeNickname(); });

    // Reads the id at the time of the tap, then confirms the copy with a hint.
    buttonPlayerId.Subscribe(*this, [meta, showHint] {
        Application::SetClipboardText(meta.Value()->player().id);
        showHint("LID_SETTINGS_PLAYER_ID_COPIED");
    });
    // Flips the present value, so the switch carries no state of its own; `switchMusic` works the
    // same way.
    switchSfx.Subscribe(*this, [this] { enableSfx.SetValue(!enableSfx.Value()); });
    switchMusic.Subscribe(*this, [this] { enableMusic.SetValue(!enableMusic.Value()); });
    about.Subscribe(*this, [showAbout] { showAbout({}); });
    credits.Subscribe(*this, [showCredits] { showCredits({}); });
    // The delegate may be empty. The command then gets no subscriber here, and a tap does not call
    // an empty delegate.
    if (showLicenses) licenses.Subscribe(*this, [showLicenses] { showLicenses({}); });
    helpdesk.Subscribe(*this, [meta, supportDesk] {
        // Built anew for each tap, since battery and storage change while the dialog is open. The
        // parameters must be added before `Show`, so that the desk has them when it opens.
        supportDesk->AddExtraParam(BuildSupportParameters(*meta.Value()));
        supportDesk->Show();
    });
}

std::string BuildSupportParameters(const IMetaModel& meta) {
    using namespace Platform::Information;
    // All values are held as text, so the level too is written as a quoted string. The array fixes
    // the order of the entries in the result.
    const std::pair<const char*, std::string> parameters[] = {
        {"PlayerId", meta.player().id},
        {"NickName", meta.player().nickname()},
        {"Level", ToText(meta.player().level())},
        {"ReferenceVersion",
         meta.reference()->Get<ReferenceVersionRef>(ReferenceVersionRef::DefaultId)->version},
        {"BatteryLevel", ToText(SystemInfo::batteryLevel())},
        {"BatteryStatus", EnumName(SystemInfo::batteryStatus())},
        {"DeviceStorage", Format("{0} / {1}", GetFileSystemFreeSize(), GetFileSystemSize())},
    };
    std::string json;
    for (const auto& [name, value] : parameters) {
        // An empty result means the first entry, which opens the object; each later one starts
        // with a comma. Two entries give { "PlayerId" : "7" , "NickName" : "Ann" } once the final
        // brace is added. The opening brace is passed as an argument, so the formatter does not
        // read it as a placeholder.
        json += Format("{0} {1} : {2} ", json.empty() ? "{" : ",", JsonString(name), JsonString(value));
    }
    return json + "}";
}

// Registers the dialog under its base `IRootDialogViewModel`. The toggles are reached through
// `switches` and have no entries of their own.
void RegisterSettingsDialogs(TypeRegistry& types) {
    types.Class<GameSettingsViewModel, IRootDialogViewModel>("GameSettingsViewModel")
        .Member<&GameSettingsViewModel::support>("support")
        .Member<&GameSettingsViewModel::license>("license")
        .Member<&GameSettingsViewModel::privacy>("privacy")
        .Member<&GameSettingsViewModel::termofuse>("termofuse")
        .Member<&GameSettingsViewModel::about>("about")
        .Member<&GameSettingsViewModel::switches>("switches");
    // Unlike the first dialog, this one registers sound and music as separate values, each beside
    // the command that flips it.
    types.Class<SettingsMenuViewModel, IRootDialogViewModel>("SettingsMenuViewModel")
        .Member<&SettingsMenuViewModel::playerName>("playerName")
        .Member<&SettingsMenuViewModel::buttonPlayerId>("buttonPlayerId")
        .Member<&SettingsMenuViewModel::playerId>("playerId")
        .Member<&SettingsMenuViewModel::switchSfx>("switchSfx")
        .Member<&SettingsMenuViewModel::switchMusic>("switchMusic")
        .Member<&SettingsMenuViewModel::enableSfx>("enableSfx")
        .Member<&SettingsMenuViewModel::enableMusic>("enableMusic")
        .Member<&SettingsMenuViewModel::changeName>("changeName")
        .Member<&SettingsMenuViewModel::canChangeName>("canChangeName")
        .Member<&SettingsMenuViewModel::suitableLevelToChangeName>("suitableLevelToChangeName")
        .Member<&SettingsMenuViewModel::about>("about")
        .Member<&SettingsMenuViewModel::credits>("credits")
        .Member<&SettingsMenuViewModel::community>("community")
        .Member<&SettingsMenuViewModel::licenses>("licenses")
        .Member<&SettingsMenuViewModel::helpdesk>("helpdesk")
        .Member<&SettingsMenuViewModel::privacy>("privacy")
        .Member<&SettingsMenuViewModel::termofuse>("termofuse")
        .Member<&SettingsMenuViewModel::supportBadge>("supportBadge")
        .Member<&SettingsMenuViewModel::isOfflineBuild>("isOfflineBuild");
}

}  // namespace Tav::Kel
