// The bind components of buttons, input fields and dropdowns.
#include "binding/components/lint.h"
#include "engine/canvas/widgets/dropdown.h"
#include "engine/canvas/widgets/input_field.h"
#include "engine/graphics/sprite.h"
#include "runtime/reflection/type_registry.h"

namespace Tav {
namespace {

// An empty member passes, which lets callers hand over optional ones untested. For a method no
// signature is checked, because `GetMethodOrProperty` has already refused a wrong one.
template <class T>
void ExpectMethodOrCommand(BindingLint& lint, const BoundMember& member) {
    if (member) {
        lint.Expect(member.info().IsMethod() || member.IsCommandOf<T>(), member,
                    "a method or a command of " + TypeOf<T>().Name());
    }
}

// A binder may have no logger, in which case the use goes unrecorded.
void LogUse(const ITypedBinder& binder, const char* prefix, const BoundMember& member) {
    if (binder.logger()) {
        binder.logger()->Info(prefix, member.info());
    }
}

/// What the two button components share.
class ButtonBindBase : public BindBase {
public:
    // Falls back to the button on the own node when the template sets none.
    Handle<Button> button;

    void Lint(BindingLint& lint) const override { lint.ExpectSet(button != nullptr, "button"); }

protected:
    void OnLoaded() override { DefaultToOwn(button); }

    // Must run before the subclass touches its members or makes actions: it refuses a missing
    // button or an unresolved member, then publishes the view model to the closures of this bind
    // and of earlier ones.
    void BeginBind(bool isReflected, const Ptr<Object>& viewModel) {
        if (!button) {
            Fail("button must not be null when binding button");
        }
        if (!isReflected) {
            Fail("ReflectViewModelType must be called before ReflectiveBind when binding button");
        }
        *latestViewModel_ = viewModel;
    }

    /// Calls the method on the view model of the latest bind, while that lives.
    template <class... Args>
    std::function<void(Args...)> MakeAction(const BoundMember& method, const char* logPrefix,
                                            const Ptr<Object>& viewModel, ITypedBinder& binder) const {
        // The closure copies what it needs and shares the cell, so it does not refer to this
        // component. `logPrefix` is copied as a bare pointer, so it has to be a string literal or
        // live as long.
        return [=, latest = latestViewModel_, binder = Share(&binder)](Args... arguments) {
            LogUse(*binder, logPrefix, method);
            // After binding A and then B, an action made for A reaches B while B lives. Once B is
            // gone it falls back to A, which the closure itself keeps alive.
            const Ptr<Object> receiver = latest->expired() ? viewModel : latest->lock();
            // Without arguments the array has length zero and the method gets an empty span, as
            // its lack of parameters requires. A move passes one `Vector2`.
            method.Send(receiver, std::array<Value, sizeof...(Args)>{Value::From(arguments)...});
        };
    }

    /// A command that logs, executes the member's command and can execute when that one can.
    template <class T>
    ReactiveCommand<T> MakeProxy(const BoundMember& member, const char* logPrefix,
                                 const Ptr<Object>& viewModel, ITypedBinder& binder,
                                 CompositeDisposable& container) {
        // The command is read here, at the bind. A null one fails now and not at the first click,
        // and a command assigned to the property later is not picked up.
        const Value value = member.Read(viewModel);
        if (value.IsNull()) {
            Fail("button command must be initialize in " + member.info().owner->FullName());
        }
        member.RequireShape(member.IsCommandOf<T>(), "command of ", TypeOf<T>());
        const CommandFacet command(value);
        // The proxy takes over the command's own `canExecute`, so the button follows the state of
        // the real command. Proxy and subscription both go into the container and end with the
        // bind.
        const auto proxy = AddTo(ReactiveCommand<T>(command.canExecute()), container);
        proxy.Subscribe(container, [=, binder = Share(&binder)](const T& parameter) {
            LogUse(*binder, logPrefix, member);
            command.Execute(Value::From(parameter));
        });
        return proxy;
    }

private:
    // A pointer to a weak pointer: the outer one is shared with the actions, so that each bind can
    // redirect those already made, and the inner one keeps no view model alive.
    Ptr<WeakPtr<Object>> latestViewModel_ = Make<WeakPtr<Object>>();
};

// Sends a click to a method without parameters or to a command of `Unit`, with optional sounds for
// press and release.
class ButtonBind final : public ButtonBindBase {
public:
    std::string memberName;
    std::string pressSoundId;
    std::string releaseSoundId;

    void ReflectViewModelType(const TypeInfo& type) override {
        if (memberName.empty()) {
            Fail("memberName must not be empty when binding button");
        }
        // A property of any type is accepted at this point. Whether it is a command is found out
        // by `MakeProxy` at the bind, or by `Lint` before that.
        member_ = GetMethodOrProperty(type, memberName);
    }

    void ReflectiveBind(const Ptr<Object>& viewModel, ITypedBinder& binder,
                        CompositeDisposable& container) override {
        constexpr const char* LogPrefix = "Button click:";
        // An empty `member_` means that `ReflectViewModelType` has not run, since it either
        // resolves the member or throws.
        BeginBind(static_cast<bool>(member_), viewModel);
        // A method needs no `canExecute` and is passed as a plain action. A property goes through
        // a proxy, so that the click is logged in both cases.
        if (member_.info().IsMethod()) {
            binder.BindButtonToAction(MakeAction<>(member_, LogPrefix, viewModel, binder), button,
                                      pressSoundId, releaseSoundId, container);
        } else {
            binder.BindButtonToReactiveCommand(
                MakeProxy<Unit>(member_, LogPrefix, viewModel, binder, container), button, pressSoundId,
                releaseSoundId, container);
        }
    }

    void Lint(BindingLint& lint) const override {
        ButtonBindBase::Lint(lint);
        ExpectMethodOrCommand<Unit>(lint, member_);
    }

private:
    BoundMember member_;
};

// Sends the separate phases of a press to members of their own: down and up are required, exit and
// move are optional.
class ButtonActionBind final : public ButtonBindBase {
public:
    std::string mouseDown;
    std::string mouseUp;
    std::string mouseExit;  ///< May be empty, as may the move.
    std::string mouseMove;

    void ReflectViewModelType(const TypeInfo& type) override {
        if (mouseDown.empty() || mouseUp.empty()) {
            // With both names empty the message mentions `mouseDown`.
            Fail(Format("{0} must not be empty when binding button",
                        mouseDown.empty() ? "mouseDown" : "mouseUp"));
        }
        down_ = GetMethodOrProperty(type, mouseDown);
        up_ = GetMethodOrProperty(type, mouseUp);
        // The test for an empty name has to be made here, because `GetMethodOrProperty` would fail
        // on it.
        exit_ = mouseExit.empty() ? BoundMember() : GetMethodOrProperty(type, mouseExit);
        // The move alone carries a value, so its method must take exactly one `Vector2`.
        move_ = mouseMove.empty() ? BoundMember() : GetMethodOrProperty(type, mouseMove, &TypeOf<Vector2>());
    }

    void ReflectiveBind(const Ptr<Object>& viewModel, ITypedBinder& binder,
                        CompositeDisposable& container) override {
        BeginBind(down_ || up_, viewModel);
        // Turns either form of member into a plain action. The references it captures are used
        // during this call only; the actions it returns hold copies.
        const auto actionOf = [&](const BoundMember& member, const char* logPrefix) -> std::function<void()> {
            if (member.info().IsMethod()) {
                return MakeAction<>(member, logPrefix, viewModel, binder);
            }
            // The proxy is made while binding and not when the action runs, so a null command
            // fails at once and a single proxy serves all later presses.
            return [proxy = MakeProxy<Unit>(member, logPrefix, viewModel, binder, container)] {
                proxy.Execute();
            };
        };
        binder.BindButtonToActionMouseDown(actionOf(down_, "Button click mouseDown:"), button, container);
        binder.BindButtonToActionMouseUp(actionOf(up_, "Button click mouseUp:"), button, container);
        if (exit_) {
            binder.BindButtonToActionMouseExit(actionOf(exit_, "Button click mouseExit:"), button, container);
        }
        constexpr const char* MovePrefix = "Button click mouseMove:";
        // `actionOf` makes actions without arguments and would lose the position, so both forms
        // are handled here with `Vector2` as their type.
        if (move_ && move_.info().IsMethod()) {
            binder.BindButtonToActionMouseMove(MakeAction<Vector2>(move_, MovePrefix, viewModel, binder),
                                               button, container);
        } else if (move_) {
            binder.BindButtonToActionMouseMove(
                MakeProxy<Vector2>(move_, MovePrefix, viewModel, binder, container), button, container);
        }
    }

    void Lint(BindingLint& lint) const override {
        ButtonBindBase::Lint(lint);
        // `exit_` may be empty, which `ExpectMethodOrCommand` lets pass.
        for (const BoundMember& member : {down_, up_, exit_}) {
            ExpectMethodOrCommand<Unit>(lint, member);
        }
        ExpectMethodOrCommand<Vector2>(lint, move_);
    }

private:
    BoundMember down_;
    BoundMember up_;
    BoundMember exit_;
    BoundMember move_;
};

// Makes a setter that passes the text to a method or assigns it to a property; `Send` tells the
// two apart. The closure holds the view model, which lives at least as long as the setter.
std::function<void(const std::string&)> TextSetter(const BoundMember& input, const Ptr<Object>& viewModel) {
    return
        [input, viewModel](const std::string& text) { input.Send(viewModel, std::array{Value::From(text)}); };
}

// Carries text one way, from the field to the view model. Changes made by the view model do not
// come back to the field through this component.
class InputFieldBind final : public BindBase {
public:
    Handle<InputField> inputField;
    std::string memberName;

    void ReflectViewModelType(const TypeInfo& type) override {
        // The type must be exactly `std::string`, and a property must have a public setter.
        input_ = GetInputMemberMethod(type, memberName, TypeOf<std::string>());
    }

    void ReflectiveBind(const Ptr<Object>& viewModel, ITypedBinder& binder,
                        CompositeDisposable& container) override {
        binder.BindInputFieldToStringSetter(TextSetter(input_, viewModel), inputField, container);
    }

    void Lint(BindingLint& lint) const override { lint.ExpectSet(inputField != nullptr, "inputField"); }

private:
    void OnLoaded() override { DefaultToOwn(inputField); }

    BoundMember input_;
};

// Connects a rich input field both ways if the member is a reactive string, and otherwise from the
// field to the view model alone. A submit member can be added to either form.
class RichInputInputFieldBind final : public BindBase {
public:
    Handle<RichInputField> richInputInputField;
    std::string memberName;
    std::string submitMemberName;  ///< May be empty.

    void ReflectViewModelType(const TypeInfo& type) override {
        if (memberName.empty()) {
            Fail("memberName must not be empty when binding RichInput input");
        }
        // The two-way form is tried first, because `GetInputMemberMethod` would refuse a reactive
        // property: its type is not `std::string`. The test for an empty `property` guards
        // `IsTwoWay`, which throws on one.
        const BoundMember property = TryGetPropertyGetMethod(type, memberName);
        input_ = property && IsTwoWay(property)
                     ? property
                     : GetInputMemberMethod(type, memberName, TypeOf<std::string>());
        submit_ = submitMemberName.empty() ? BoundMember() : GetMethodOrProperty(type, submitMemberName);
        // `GetMethodOrProperty` lets through a property of any type, so the command is checked
        // here. A wrong submit member thus fails while resolving and not at the first submit.
        if (submit_ && !submit_.info().IsMethod() && !submit_.IsCommandOf<Unit>()) {
            Fail(
                Format("Member {0} on view model {1} must be either a parameterless void method or an "
                       "IReactiveCommand<Unit> to be used for {2}",
                       submitMemberName, type.FullName(), *this));
        }
    }

    void ReflectiveBind(const Ptr<Object>& viewModel, ITypedBinder& binder,
                        CompositeDisposable& container) override {
        // The form is worked out again from the member, since `input_` does not record which of
        // the two resolvers supplied it.
        if (IsTwoWay(input_)) {
            binder.BindRichInputInputFieldToReactiveString(
                input_.ReadAs<ReactiveProperty<std::string>>(viewModel), richInputInputField, container);
        } else {
            binder.BindRichInputInputFieldToStringSetter(TextSetter(input_, viewModel), richInputInputField,
                                                         container);
        }
        if (!submit_) {
            return;
        }
        const auto submit = [member = submit_, viewModel] {
            if (member.info().IsMethod()) {
                member.Send(viewModel);
            } else {
                // The command is read at each submit, so one assigned after the bind is used. The
                // button proxies differ in this: they keep the command they found at the bind.
                CommandFacet(member.Read(viewModel)).Execute();
            }
        };
        binder.BindRichInputInputSubmitToAction(submit, richInputInputField, container);
    }

    void Lint(BindingLint& lint) const override {
        lint.ExpectSet(richInputInputField != nullptr, "richInputInputField");
    }

private:
    static bool IsTwoWay(const BoundMember& member) {
        // The type of a method is that of its result, so methods are ruled out before the type is
        // asked.
        return !member.info().IsMethod() && member.Is<ReactiveProperty<std::string>>();
    }

    void OnLoaded() override { DefaultToOwn(richInputInputField); }

    BoundMember input_;
    BoundMember submit_;
};

// Fills a dropdown in one of two ways. A reactive int works with the `entries` of the template,
// while a selection list of ids brings its own options from the view model.
class RichInputDropdownBind final : public BindBase {
public:
    Handle<Dropdown> richInputDropdown;
    std::string memberName;
    // Used with a reactive int; a list of ids leaves these unread.
    std::vector<LocalizedRichDropDropdownEntry> entries;

    void ReflectViewModelType(const TypeInfo& type) override {
        member_ = TryGetPropertyGetMethod(type, memberName);
    }

    void ReflectiveBind(const Ptr<Object>& viewModel, ITypedBinder& binder,
                        CompositeDisposable& container) override {
        if (member_.Is<ReactiveProperty<int>>()) {
            binder.BindRichInputDropdownToReactiveInt(member_.ReadAs<ReactiveProperty<int>>(viewModel),
                                                      richInputDropdown, entries, container);
            return;
        }
        // Whatever is not a reactive int has to be a list of ids, and anything else throws an
        // InvalidCastException here.
        member_.RequireShape(IsListOfIds(), "selection collection of ", TypeOf<LocalizedStringId>());
        binder.BindRichInputDropdownToLsidsCollection(member_.Read(viewModel), richInputDropdown, container);
    }

    void Lint(BindingLint& lint) const override {
        lint.ExpectSet(richInputDropdown != nullptr, "richInputDropdown");
        // The questions below throw on an empty member, so a missing property is reported and the
        // check ends.
        if (!member_) {
            lint.Report(Format("there is no property '{0}'", memberName));
            return;
        }
        lint.Expect(member_.Is<ReactiveProperty<int>>() || IsListOfIds(), member_,
                    "a reactive int or a selection collection of ids");
        for (const LocalizedRichDropDropdownEntry& entry : entries) {
            // The id is looked up together with its context, as a pair.
            lint.ExpectEntry({entry.id, entry.context});
        }
    }

private:
    void OnLoaded() override { DefaultToOwn(richInputDropdown); }

    // The element must be `LocalizedStringId` itself. An optional id, which `Is` would accept for
    // a plain property, does not count here.
    bool IsListOfIds() const {
        return Facets::IsSelectionList(member_.type()) &&
               &member_.elementType() == &TypeOf<LocalizedStringId>();
    }

    BoundMember member_;
};

}  // namespace

void RegisterInputBinds(TypeRegistry& types) {
    // Registering `button` on the shared base lets both button components inherit the field
    // without listing it again.
    types.Class<ButtonBindBase, BindBase>("ButtonBindBase").Member<&ButtonBindBase::button>("button");
    types.Class<ButtonBind, ButtonBindBase>("ButtonBind")
        .Member<&ButtonBind::memberName>("memberName")
        .Member<&ButtonBind::pressSoundId>("pressSoundId")
        .Member<&ButtonBind::releaseSoundId>("releaseSoundId");
    types.Class<ButtonActionBind, ButtonBindBase>("ButtonActionBind")
        .Member<&ButtonActionBind::mouseDown>("mouseDown")
        .Member<&ButtonActionBind::mouseUp>("mouseUp")
        .Member<&ButtonActionBind::mouseExit>("mouseExit")
        .Member<&ButtonActionBind::mouseMove>("mouseMove");
    types.Class<InputFieldBind, BindBase>("InputFieldBind")
        .Member<&InputFieldBind::inputField>("inputField")
        .Member<&InputFieldBind::memberName>("memberName");
    types.Class<RichInputInputFieldBind, BindBase>("RichInputInputFieldBind")
        .Member<&RichInputInputFieldBind::richInputInputField>("richInputInputField")
        .Member<&RichInputInputFieldBind::memberName>("memberName")
        .Member<&RichInputInputFieldBind::submitMemberName>("submitMemberName");
    // A plain value without a base class. It is registered because the `entries` of the dropdown
    // component are made of it.
    types.Class<LocalizedRichDropDropdownEntry>("LocalizedRichDropDropdownEntry")
        .Member<&LocalizedRichDropDropdownEntry::id>("id")
        .Member<&LocalizedRichDropDropdownEntry::context>("context")
        .Member<&LocalizedRichDropDropdownEntry::sprite>("sprite");
    types.Class<RichInputDropdownBind, BindBase>("RichInputDropdownBind")
        .Member<&RichInputDropdownBind::richInputDropdown>("richInputDropdown")
        .Member<&RichInputDropdownBind::memberName>("memberName")
        .Member<&RichInputDropdownBind::entries>("entries");
}

}  // namespace Tav
