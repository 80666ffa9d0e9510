// A developer's panel of cheat pages, for the cheats slot of the screen stack. The game itself makes none.
#pragma once

#include "binding/lists/selection_container.h"
#include "binding/views/view.h"
#include "meta_screens/missions_progression/cheat_commands.h"
#include "shell/meta_delegates.h"

namespace Tav {
class RichInputField;
class Text;
}  // namespace Tav

namespace Tav::Kel {

class ICheatPage : public ISelectable {
public:
    std::string name;
};

class CheatCommandParamViewModel final : public WithCompositeDisposable {
public:
    explicit CheatCommandParamViewModel(Ptr<ICheatCommandParam> parameter);

    Ptr<ICheatCommandParam> param;
    SelectionCollectionModel<LocalizedStringId> options;
    bool hasOptions;
    ReactiveProperty<std::string> inputValue;
    ReactiveCommand<> commitInput;  ///< Does nothing: every change is written at once.
    /// Shows the parameter's value in the input and among the options.
    ReactiveCommand<> reset;
};

class CheatCommandViewModel final : public WithCompositeDisposable {
public:
    explicit CheatCommandViewModel(const Ptr<ICheatCommand>& command);

    std::string name;
    std::string description;
    ReactiveCommand<> execute;
    DisposableSelectionCollectionModel<Ptr<CheatCommandParamViewModel>> parameters;
};

class CheatPageViewModel final : public WithCompositeDisposable, public ICheatPage {
public:
    CheatPageViewModel(std::string pageName, const std::vector<Ptr<ICheatCommand>>& pageCommands);

    DisposableSelectionCollectionModel<Ptr<CheatCommandViewModel>> commands;
};

class CheatsViewModel final : public WithCompositeDisposable {
public:
    CheatsViewModel();

    ReactiveCommand<> toggle;
    ReactiveProperty<bool> visible;
    SelectionCollectionModel<Ptr<ICheatPage>> pages;
    ReadOnlyReactiveProperty<Ptr<ICheatPage>> selectedPage;  ///< At first, the first to be added.

    void AddPage(std::string pageName, const std::vector<Ptr<ICheatCommand>>& commands);
    /// The caller still owns the page.
    void AddPage(Ptr<ICheatPage> page) { pages.Add(std::move(page)); }
};

class ICheatsProxyViewModel : public virtual Object {
public:
    ReactiveProperty<std::string> address;
    ReactiveProperty<std::string> ip;
    ReactiveProperty<std::string> port;

    virtual std::string GetProxyStatus() const = 0;
};

/// Neither client of this game takes a proxy, and `apply` says so in a hint for each.
class CheatsProxyViewModel final : public WithCompositeDisposable,
                                   public ICheatPage,
                                   public ICheatsProxyViewModel {
public:
    CheatsProxyViewModel(std::string pageName, ShowTextHint showHint);

    ReactiveProperty<bool> nonTransparentForHTTPS;
    ReactiveCommand<> toggleNonTransparentForHTTPS;
    ReactiveCommand<> apply;
    ReactiveCommand<> clear;     ///< Does nothing.
    ReactiveCommand<> generate;  ///< Makes the address of the ip and the port.

    std::string GetProxyStatus() const override { return {}; }
};

/// Its commands do nothing.
class GameplayTutorialStepCheatsViewModel final : public WithCompositeDisposable {
public:
    explicit GameplayTutorialStepCheatsViewModel(const TutorialGameplayStepRef* stepRef);

    std::string stepName;
    ReactiveCommand<> skip;
    ReactiveCommand<> skipAll;
    ReactiveCommand<> play;
    ReactiveCommand<> close;
};

/// While it is bound, the field takes only the characters that the parameter accepts.
class CheatCommandParamView final : public View<CheatCommandParamViewModel> {
public:
    Handle<RichInputField> inputField;

    void Bind(const Ptr<CheatCommandParamViewModel>& parameter, ITypedBinder& binder,
              CompositeDisposable& container) override;
};

class CheatsProxyView final : public View<ICheatsProxyViewModel> {
public:
    Handle<RichInputField> ip;
    Handle<RichInputField> port;
    Handle<RichInputField> address;
    Handle<Text> status;

    void Bind(const Ptr<ICheatsProxyViewModel>& proxy, ITypedBinder& binder,
              CompositeDisposable& container) override;
};

void RegisterCheatPanel(TypeRegistry& types);

}  // namespace Tav::Kel
