// The bind components of sounds and music.
#include "binding/components/lint.h"
#include "runtime/reflection/type_registry.h"

namespace Tav {
namespace {

// Hands the binder one fixed sound together with a bool stream of the view model. The member is
// looked up at reflection and its stream is read at each bind, so ReflectViewModelType has to run
// before both ReflectiveBind and Lint.
class SoundActivityBind final : public BindBase {
public:
    std::string memberName;
    std::string soundId;
    bool shouldInterruptSelf = false;
    bool isMusic = false;
    bool stopOnFalseValue = false;
    bool stopOnDispose = false;

    void ReflectViewModelType(const TypeInfo& type) override {
        // Holds the resolved member, not a view model, so it serves any later view model of the
        // same class until the next reflection replaces it.
        stream_ = GetPropertyGetMethod(type, memberName);
    }

    void ReflectiveBind(const Ptr<Object>& viewModel, ITypedBinder& binder,
                        CompositeDisposable& container) override {
        binder.BindSoundToObservable(soundId, stream_.ReadStream<bool>(viewModel), shouldInterruptSelf,
                                     isMusic, stopOnFalseValue, stopOnDispose, container);
    }

    void Lint(BindingLint& lint) const override {
        lint.ExpectSet(!soundId.empty(), "soundId");
        lint.ExpectStream<bool>(stream_);
    }

private:
    BoundMember stream_;
};

// The counterpart of SoundActivityBind for sounds chosen by the view model: the stream itself
// carries strings that go to the binder in place of a fixed id. Lint therefore has no id to look
// at and can only check the type of the stream.
class SoundToStringObservableBind final : public BindBase {
public:
    std::string memberName;
    bool shouldInterruptSelf = false;
    bool stopOnDispose = false;

    void ReflectViewModelType(const TypeInfo& type) override {
        stream_ = GetPropertyGetMethod(type, memberName);
    }

    void ReflectiveBind(const Ptr<Object>& viewModel, ITypedBinder& binder,
                        CompositeDisposable& container) override {
        binder.BindSound(stream_.ReadStream<std::string>(viewModel), shouldInterruptSelf, stopOnDispose,
                         container);
    }

    void Lint(BindingLint& lint) const override { lint.ExpectStream<std::string>(stream_); }

private:
    BoundMember stream_;
};

/// Follows a node, and reads nothing from the view model.
class EnablementBind : public BindBase {
public:
    bool stopOnDisable = false;

    void ReflectViewModelType(const TypeInfo& /*type*/) override {}

protected:
    void PlayOnceWhenShown(const std::string& id, bool isMusic, ITypedBinder& binder,
                           CompositeDisposable& container) const {
        // The node watched is the component's own, which is unbound before it is disabled.
        // Stopping on disable alone would come too late, so stopOnDisable is passed a second time
        // as stopOnDispose.
        binder.BindSoundToObjectEnablement(id, &sceneNode(), /*playAtStartIfEnabled=*/true, stopOnDisable,
                                           /*playOnlyOnce=*/true, /*shouldInterruptSelf=*/false, isMusic,
                                           /*stopOnDispose=*/stopOnDisable, container);
    }
};

// Exposes as fields the choices that PlayOnceWhenShown fixes, and can watch a node other than its
// own. The defaults of playAtStartIfEnabled and playOnlyOnce match the values fixed there.
class SoundOnObjectEnablementBind final : public EnablementBind {
public:
    Handle<SceneNode> targetObject;
    std::string soundId;
    bool playAtStartIfEnabled = true;
    bool playOnlyOnce = true;
    bool shouldInterruptSelf = false;

    void ReflectiveBind(const Ptr<Object>& /*viewModel*/, ITypedBinder& binder,
                        CompositeDisposable& container) override {
        // The component's own node is unbound before it is disabled.
        const bool stopOnDispose = stopOnDisable && targetObject == &sceneNode();
        // With stopOnDisable set, a target that is the own node gives stopOnDispose true, while
        // another target gives false, so that only the disabling of that other node is asked to
        // stop the sound. With stopOnDisable unset both are false.
        binder.BindSoundToObjectEnablement(soundId, targetObject, playAtStartIfEnabled, stopOnDisable,
                                           playOnlyOnce, shouldInterruptSelf, /*isMusic=*/false,
                                           stopOnDispose, container);
    }

    void Lint(BindingLint& lint) const override { lint.ExpectSet(!soundId.empty(), "soundId"); }

private:
    // Has to run before the first bind, because ReflectiveBind both passes targetObject on and
    // compares it with the own node.
    void OnLoaded() override { DefaultToOwn(targetObject); }
};

// The short form for a sound on the component's own node. Of the playing options only the
// inherited stopOnDisable can be set; PlayOnceWhenShown fixes the rest to play at the start if the
// node is enabled, and only once.
class SoundOnStartBind final : public EnablementBind {
public:
    std::string soundId;

    void ReflectiveBind(const Ptr<Object>& /*viewModel*/, ITypedBinder& binder,
                        CompositeDisposable& container) override {
        PlayOnceWhenShown(soundId, /*isMusic=*/false, binder, container);
    }

    void Lint(BindingLint& lint) const override { lint.ExpectSet(!soundId.empty(), "soundId"); }
};

// Takes the same path as SoundOnStartBind, with the id marked as music.
class MusicOnStartBind final : public EnablementBind {
public:
    std::string musicId;
    bool shouldInterruptSelf = false;  ///< Accepted, but music that already plays is never started again.

    void ReflectiveBind(const Ptr<Object>& /*viewModel*/, ITypedBinder& binder,
                        CompositeDisposable& container) override {
        // PlayOnceWhenShown has no parameter for shouldInterruptSelf and passes false to the
        // binder, so the field has no effect on this call.
        PlayOnceWhenShown(musicId, /*isMusic=*/true, binder, container);
    }

    void Lint(BindingLint& lint) const override { lint.ExpectSet(!musicId.empty(), "musicId"); }
};

}  // namespace

// The quoted names are separate from the C++ identifiers, so renaming a field in code does not
// rename it in the registry. The resolved streams are not listed, because they are worked out from
// memberName at reflection.
void RegisterSoundBinds(TypeRegistry& types) {
    types.Class<SoundActivityBind, BindBase>("SoundActivityBind")
        .Member<&SoundActivityBind::memberName>("memberName")
        .Member<&SoundActivityBind::soundId>("soundId")
        .Member<&SoundActivityBind::shouldInterruptSelf>("shouldInterruptSelf")
        .Member<&SoundActivityBind::isMusic>("isMusic")
        .Member<&SoundActivityBind::stopOnFalseValue>("stopOnFalseValue")
        .Member<&SoundActivityBind::stopOnDispose>("stopOnDispose");
    types.Class<SoundToStringObservableBind, BindBase>("SoundToStringObservableBind")
        .Member<&SoundToStringObservableBind::memberName>("memberName")
        .Member<&SoundToStringObservableBind::shouldInterruptSelf>("shouldInterruptSelf")
        .Member<&SoundToStringObservableBind::stopOnDispose>("stopOnDispose");
    // Registered although it is abstract, so that its three subclasses can name it as their base
    // and stopOnDisable is listed once instead of in each of them.
    types.Class<EnablementBind, BindBase>("EnablementBind")
        .Member<&EnablementBind::stopOnDisable>("stopOnDisable");
    types.Class<SoundOnObjectEnablementBind, EnablementBind>("SoundOnObjectEnablementBind")
        .Member<&SoundOnObjectEnablementBind::targetObject>("targetObject")
        .Member<&SoundOnObjectEnablementBind::soundId>("soundId")
        .Member<&SoundOnObjectEnablementBind::playAtStartIfEnabled>("playAtStartIfEnabled")
        .Member<&SoundOnObjectEnablementBind::playOnlyOnce>("playOnlyOnce")
        .Member<&SoundOnObjectEnablementBind::shouldInterruptSelf>("shouldInterruptSelf");
    types.Class<SoundOnStartBind, EnablementBind>("SoundOnStartBind")
        .Member<&SoundOnStartBind::soundId>("soundId");
    types.Class<MusicOnStartBind, EnablementBind>("MusicOnStartBind")
        .Member<&MusicOnStartBind::musicId>("musicId")
        .Member<&MusicOnStartBind::shouldInterruptSelf>("shouldInterruptSelf");
}

}  // namespace Tav
