/*
 * Puts cheat commands on pages where their parameters can be edited, and adds a page of proxy
 * settings. Typed text and chosen options flow into a parameter through SetValue, and its reset
 * command carries the kept value back to the field and the selection. Executing a command runs it
 * with the values its parameters hold, then resets each of them. The views attach the input filter
 * and the proxy's fields for as long as they are bound.
 */
#include "meta_screens/missions_progression/cheat_panel.h"

#include "binding/binder/typed_binder.h"
#include "content/meta/tutorial.h"
#include "engine/canvas/widgets/input_field.h"
#include "engine/canvas/widgets/text.h"
#include "runtime/reflection/type_registry.h"
#include "widgets/selection/selection_pipelines.h"

namespace Tav::Kel {

// The order matters: the options are filled first, then the subscriptions are made, and the reset
// at the end uses them all.
CheatCommandParamViewModel::CheatCommandParamViewModel(Ptr<ICheatCommandParam> parameter)
    : param(std::move(parameter)) {
    for (const std::string& option : param->options()) options.Add(option);
    hasOptions = options.Count() > 0;

    inputValue.Subscribe(*this, [this](const std::string& text) { param->SetValue(text); });
    options.selectionIndex.Subscribe(*this, [this](int index) {
        // An index outside the list, as when nothing is selected, leaves the parameter's value
        // alone.
        if (index >= 0 && index < options.Count()) param->SetValue(options[index].id());
    });
    // Despite its name, this restores no default: it shows the value that the parameter holds now.
    // If a validator caps values at 100, a typed 250 is kept as 100, and the field shows that only
    // after a reset.
    reset.Subscribe(*this, [this] {
        // The new text goes back through the subscription above into SetValue, so a parameter's
        // text must parse to the same value again.
        inputValue.SetValue(param->value());
        options.selectionIndex.SetValue(options.IndexOf(param->value()));
    });
    // Without this first run, the field would not start out showing the parameter's value.
    reset.Execute();
}

CheatCommandViewModel::CheatCommandViewModel(const Ptr<ICheatCommand>& command)
    : name(command->info.name), description(command->info.description) {
    const auto edit = [](const Ptr<ICheatCommandParam>& arg) {
        return Make<CheatCommandParamViewModel>(arg);
    };
    parameters = AddTo(ToDisposableSelectionCollection(command->args, edit), *this);
    // The callback shares ownership of the command, which keeps it alive as long as the
    // subscription.
    execute.Subscribe(*this, [this, command] {
        command->Execute();
        // Comes after the call so that the fields show the values that the command has just used,
        // as the validators left them. It is skipped if the command throws.
        for (const auto& parameter : parameters) parameter->reset.Execute();
    });
}

// The page owns the view models of its commands, so they are disposed of with it. The name belongs
// to ICheatPage, which is why it is assigned in the body.
CheatPageViewModel::CheatPageViewModel(std::string pageName,
                                       const std::vector<Ptr<ICheatCommand>>& pageCommands) {
    name = std::move(pageName);
    const auto show = [](const Ptr<ICheatCommand>& command) { return Make<CheatCommandViewModel>(command); };
    commands = AddTo(ToDisposableSelectionCollection(pageCommands, show), *this);
}

CheatsViewModel::CheatsViewModel() {
    toggle.Subscribe(*this, [this] { visible.SetValue(!visible.Value()); });
    const auto tabs = AddTo(Make<SelectionContainer<ICheatPage>>(), *this);
    pages = tabs->items;
    selectedPage = tabs->selectedItem;
    // Sets the selection to the first place before any page has been added; AddPage brings them
    // later.
    pages.selectionIndex.SetValue(0);
}

// A page made here is owned by this view model, and is then passed to the overload that takes a
// finished page.
void CheatsViewModel::AddPage(std::string pageName, const std::vector<Ptr<ICheatCommand>>& commands) {
    AddPage(AddTo(Make<CheatPageViewModel>(std::move(pageName), commands), *this));
}

CheatsProxyViewModel::CheatsProxyViewModel(std::string pageName, ShowTextHint showHint) {
    name = std::move(pageName);
    toggleNonTransparentForHTTPS.Subscribe(
        *this, [this] { nonTransparentForHTTPS.SetValue(!nonTransparentForHTTPS.Value()); });
    // Replaces whatever the address held, including an edit by hand, with a text made from the ip
    // and port at the time of the press.
    generate.Subscribe(*this, [this] { address.SetValue("http://" + ip.Value() + ":" + port.Value()); });
    apply.Subscribe(*this, [showHint] {
        showHint("The HTTP client is disabled");
        showHint("The web-socket client is disabled");
    });
}

// A step record is required. Only the id's text is taken from it, and the commands get no
// subscribers here.
GameplayTutorialStepCheatsViewModel::GameplayTutorialStepCheatsViewModel(
    const TutorialGameplayStepRef* stepRef)
    : stepName(Require(stepRef).id.id()) {}

// A field keeps its validators for good, so this one lets everything through once its owner is gone.
void CheatCommandParamView::Bind(const Ptr<CheatCommandParamViewModel>& parameter, ITypedBinder&,
                                 CompositeDisposable& container) {
    // The field's callback and the clean-up below share this one function object, so replacing its
    // content changes what the field applies.
    const auto validator = std::make_shared<ValidateCheatInput>(parameter->param->inputValidator());
    inputField->AddValidator([validator](const std::string& text, int index, char32_t typed) {
        return (*validator)(text, index, typed);
    });
    // When the view is bound again, the field gains another validator. The earlier ones now accept
    // any character, so only the newest can refuse one.
    container.Add([validator] { *validator = &CheatInputValidator::Any; });
}

void CheatsProxyView::Bind(const Ptr<ICheatsProxyViewModel>& proxy, ITypedBinder& binder,
                           CompositeDisposable& container) {
    binder.BindRichInputInputFieldToReactiveString(proxy->ip, ip, container);
    binder.BindRichInputInputFieldToReactiveString(proxy->port, port, container);
    binder.BindRichInputInputFieldToReactiveString(proxy->address, address, container);
    // The status comes from a plain method and not from a stream, so it is read again on each
    // update. StartWith fills the label at once, without waiting for the first update. The label's
    // handle is copied so that the callback doesn't depend on this view.
    Observables::EveryUpdate().StartWith(0).Subscribe(
        container, [proxy, label = status] { label->SetText(proxy->GetProxyStatus()); });
}

// Registers the names that bindings use. A member of a base is registered once, on the base, and
// reached through the bases listed for a class: both kinds of page get their name from ICheatPage.
void RegisterCheatPanel(TypeRegistry& types) {
    types.Class<ICheatPage, ISelectable>("ICheatPage").Member<&ICheatPage::name>("name");
    types.Class<CheatCommandParamViewModel>("CheatCommandParamViewModel")
        .Member<&CheatCommandParamViewModel::options>("options")
        .Member<&CheatCommandParamViewModel::hasOptions>("hasOptions")
        .Member<&CheatCommandParamViewModel::inputValue>("inputValue")
        .Member<&CheatCommandParamViewModel::commitInput>("commitInput")
        .Member<&CheatCommandParamViewModel::reset>("reset");
    types.Class<CheatCommandViewModel>("CheatCommandViewModel")
        .Member<&CheatCommandViewModel::name>("name")
        .Member<&CheatCommandViewModel::description>("description")
        .Member<&CheatCommandViewModel::execute>("execute")
        .Member<&CheatCommandViewModel::parameters>("parameters");
    types.Class<CheatPageViewModel, ICheatPage>("CheatPageViewModel")
        .Member<&CheatPageViewModel::commands>("commands");
    types.Class<CheatsViewModel>("CheatsViewModel")
        .Member<&CheatsViewModel::toggle>("toggle")
        .Member<&CheatsViewModel::visible>("visible")
        .Member<&CheatsViewModel::pages>("pages")
        .Member<&CheatsViewModel::selectedPage>("selectedPage");
    types.Class<ICheatsProxyViewModel>("ICheatsProxyViewModel")
        .Member<&ICheatsProxyViewModel::address>("address")
        .Member<&ICheatsProxyViewModel::ip>("ip")
        .Member<&ICheatsProxyViewModel::port>("port");
    // Has two bases, so the page's name and the proxy's three texts are not repeated here.
    types.Class<CheatsProxyViewModel, ICheatPage, ICheatsProxyViewModel>("CheatsProxyViewModel")
        .Member<&CheatsProxyViewModel::nonTransparentForHTTPS>("nonTransparentForHTTPS")
        .Member<&CheatsProxyViewModel::toggleNonTransparentForHTTPS>("toggleNonTransparentForHTTPS")
        .Member<&CheatsProxyViewModel::apply>("apply")
        .Member<&CheatsProxyViewModel::clear>("clear")
        .Member<&CheatsProxyViewModel::generate>("generate");
    types.Class<GameplayTutorialStepCheatsViewModel>("GameplayTutorialStepCheatsViewModel")
        .Member<&GameplayTutorialStepCheatsViewModel::stepName>("stepName")
        .Member<&GameplayTutorialStepCheatsViewModel::skip>("skip")
        .Member<&GameplayTutorialStepCheatsViewModel::skipAll>("skipAll")
        .Member<&GameplayTutorialStepCheatsViewModel::play>("play")
        .Member<&GameplayTutorialStepCheatsViewModel::close>("close");
    types.Class<CheatCommandParamView, ViewBase>("CheatCommandParamView")
        .Member<&CheatCommandParamView::inputField>("inputField");
    types.Class<CheatsProxyView, ViewBase>("CheatsProxyView")
        .Member<&CheatsProxyView::ip>("ip")
        .Member<&CheatsProxyView::port>("port")
        .Member<&CheatsProxyView::address>("address")
        .Member<&CheatsProxyView::status>("status");
}

}  // namespace Tav::Kel
