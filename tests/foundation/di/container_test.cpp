/*
 * Registers factories in a container, opens scopes from it and checks what resolving and disposing
 * do. Objects that write their name to a shared log when disposed make the order of disposal
 * visible, and a helper turns an expected failure into its message for comparison. Most tests go
 * through the container and its "game" scope, while the one on parents and children opens scopes
 * directly from registries. Registration comes before opening a scope, since the container refuses
 * new registrations afterwards.
 */
#include "foundation/di/container.h"

#include <gmock/gmock.h>

#include "foundation/di/registry.h"
#include "runtime/reactive/reactive_property.h"
#include "support/runtime/frame_clock_test.h"

namespace Sample {

// Object is a virtual base, so a class that reaches it virtually along several paths still holds a
// single one.
struct IService : virtual Tav::Object {};
struct A : IService {};
struct B : IService {};

}  // namespace Sample

namespace Tav {
namespace {

using Sample::A;
using Sample::B;
using Sample::IService;
using testing::ElementsAre;
using Log = std::vector<std::string>;

// Writes its name to the log when its composite is disposed. It keeps a reference to the log,
// which therefore has to outlive it.
class Noisy : public IService, public WithCompositeDisposable {
public:
    Noisy(Log& log, std::string name) {
        Add([&log, name] { log.push_back(name); });
    }
};

// Returns the message of the expected failure, or "no failure" if the action simply returns. An
// exception of another type is not caught here and fails the test.
template <class Failure = ResolutionException>
std::string FailureOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const Failure& failure) {
        return failure.Message();
    }
    return "no failure";
}

class ContainerTest : public FrameClockTest {
protected:
    auto MakeNoisy(std::string name) {
        return [this, name] { return Make<Noisy>(log, name); };
    }

    // Members are destroyed in reverse order, so the log, declared ahead of the container, is
    // still there for whatever is disposed along with the container.
    Log log;
    Container container;
    IScopeConfiguration& config = container.Scope("game");
};

TEST_F(ContainerTest, LifetimesKeysAndReplacement) {
    int nullCalls = 0;
    config.Register<A>([] { return Make<A>(); }).ReuseScope();
    // Registering the same type again replaces the earlier entry together with its lifetime. A is
    // no longer reused within a scope, which is why two resolves below give different objects.
    config.Register<A>([] { return Make<A>(); });
    config.Register<B>([] { return Make<B>(); }).ReuseScope();
    config.Register<B>("", [&] { return ++nullCalls, nullptr; }).ReuseHierarchy();
    config.Register<std::string>("name", [] { return "registered"; });
    const auto first = container.OpenScope("game");
    const auto second = container.OpenScope("game");
    // A context value hides the registration in its own scope alone, and the later of two wins:
    // the second scope gives "context", the first still "registered".
    second->SetContext<std::string>("name", "replaced");
    second->SetContext<std::string>("name", "context");

    EXPECT_NE(first->Resolve<A>(), first->Resolve<A>());
    EXPECT_EQ(first->Resolve<B>(), first->Resolve<Ptr<B>>());
    EXPECT_NE(first->Resolve<B>(), second->Resolve<B>());
    // Null counts as a result and is kept like an object, so these two resolves run the factory
    // once.
    EXPECT_FALSE(first->Resolve<B>("") || first->Resolve<B>(""));
    EXPECT_EQ(nullCalls, 1);
    EXPECT_EQ(first->Resolve<std::string>("name"), "registered");
    EXPECT_EQ(second->Resolve<std::string>("name"), "context");
    // A and B both derive from IService, but a lookup goes by the registered type and does not
    // search for implementations.
    EXPECT_THROW(first->Resolve<IService>(), ResolutionException);
}

TEST_F(ContainerTest, FailuresListTheResolutionsUnderWayAndCacheNothing) {
    int calls = 0;
    // The comma operator resolves the dependency first and drops the result, then returns the new
    // object. The factories here need one another just for the resolution stack this builds.
    config.Register<A>([](IScope& scope) { return scope.Resolve<B>("left"), Make<A>(); });
    config.Register<A>("loop", [](IScope& scope) { return scope.Resolve<B>(), Make<A>(); }).ReuseScope();
    config.Register<B>([](IScope& scope) { return scope.Resolve<A>("loop"), Make<B>(); });
    // The first call throws and the second returns 2, so a cached failure would show up at the end
    // of the test.
    config.Register<int>([&] { return ++calls > 1 ? calls : throw FormatException("first try"); })
        .ReuseScope();
    const auto scope = container.OpenScope("game");

    EXPECT_EQ(FailureOf([&] { scope->Resolve<A>(); }),
              "Registration not found\nResolution stack was:\n"
              "Sample::B(\"left\") from scope root\nSample::A from scope root\n\n");
    // B asks for A under "loop", which asks for B again while B is still being made. The stack is
    // listed from the innermost request outwards.
    EXPECT_EQ(
        FailureOf<CircularDependancyException>([&] { scope->Resolve<B>(); }),
        "Circular dependancy encountered during resolution\nResolution stack was:\n"
        "Sample::B from scope root\nSample::A(\"loop\") from scope root\nSample::B from scope root\n\n");
    try {
        scope->Resolve<int>();
        ADD_FAILURE();
    } catch (const ResolutionException& failure) {
        EXPECT_EQ(Inspect(failure.innerException()).message, "first try");
        // Like any other cause, so that a handler that knows nothing of resolutions still finds it.
        EXPECT_EQ(Inspect(std::current_exception()).cause, failure.innerException());
        EXPECT_THAT(Inspect(std::current_exception()).stackTrace, testing::HasSubstr("container_test.cpp"));
    }
    // The earlier failure must not be kept although the registration is reused within the scope.
    // The factory runs a second time and returns its count, 2.
    EXPECT_EQ(scope->Resolve<int>(), 2);
}

TEST_F(ContainerTest, NothingCanBeChangedOnceItCouldHaveTakenEffect) {
    IRegistrationFluid& registration = config.Register<int>([] { return 1; });
    const auto scope = container.OpenScope("game");
    IContextFluid& context = scope->SetContext<float>(1);
    EXPECT_THROW(container.Scope("other"), RegistrationAfterResolutionException);
    EXPECT_THROW(config.Register<A>([] { return nullptr; }), RegistrationAfterResolutionException);

    // An open scope bars new registrations, but an existing one can still be altered until it is
    // first resolved, which happens on the next line.
    registration.ReuseScope();
    scope->Resolve<int>();
    EXPECT_THROW(registration.ExternallyOwned(), RegistrationAfterResolutionException);
    // After the first resolve the scope takes no further context objects, not even of a type that
    // nobody has asked for.
    EXPECT_THROW(scope->SetContext<char>('a'), RegistrationAfterResolutionException);
    context.ExternallyOwned();
    scope->Resolve<float>();
    EXPECT_THROW(context.ExternallyOwned(), RegistrationAfterResolutionException);
}

TEST_F(ContainerTest, DisposalFollowsTheOrderOfRegistrationAndSparesWhatOthersOwn) {
    config.Register<IService>("1", MakeNoisy("first")).ReuseScope();
    config.Register<Noisy>(MakeNoisy("transient"));
    config.Register<IService>("2", MakeNoisy("same type")).ReuseScope();
    config.Register<IService>("3", MakeNoisy("external")).ReuseScope().ExternallyOwned();
    config.Register<ReactiveProperty<int>>([] { return ReactiveProperty<int>(); }).ReuseScope();
    const auto scope = container.OpenScope("game");
    scope->SetContext<IService>(MakeNoisy("context")());
    scope->SetContext<IService>("4", MakeNoisy("external context")()).ExternallyOwned();
    scope->Resolve<Noisy>();
    scope->Resolve<Noisy>();
    // Resolving in the order 3, 2, 1 sets the order of creation against that of registration. The
    // log below must have "first" ahead of "same type" all the same.
    for (const char* key : {"3", "2", "1"}) scope->Resolve<IService>(key);
    const WeakPtr<IService> first = scope->Resolve<IService>("1");
    const auto property = scope->Resolve<ReactiveProperty<int>>();

    scope->Dispose();
    // A second disposal must do nothing, or names would appear twice in the log.
    scope->Dispose();
    RunFrames();

    // The context object goes first and the two transients last. Both objects marked as externally
    // owned are missing, because the scope leaves them to their owners.
    EXPECT_THAT(log, ElementsAre("context", "first", "same type", "transient", "transient"));
    EXPECT_TRUE(property.IsDisposed());
    EXPECT_EQ(scope->Resolve<IService>(), nullptr);
    // The disposed object has to be alive still, or the comparison on the next line would be
    // against null and prove nothing.
    EXPECT_FALSE(first.expired());
    EXPECT_NE(scope->Resolve<IService>("1"), first.lock());
}

TEST_F(ContainerTest, AFailingDisposeEndsTheDisposalThere) {
    config.Register<IDisposable>([] { return MakeDisposable([] { throw IOException("stuck"); }); })
        .ReuseScope();
    config.Register<Noisy>(MakeNoisy("later")).ReuseScope();
    const auto scope = container.OpenScope("game");
    scope->Resolve<IDisposable>();
    scope->Resolve<Noisy>();

    EXPECT_THAT(FailureOf<ObjectDisposeException>([&] { scope->Dispose(); }),
                testing::AllOf(testing::StartsWith("Dispose() excepted\nObject type: "),
                               testing::HasSubstr("stuck")));
    // The failing object was registered first and is disposed first, so the empty log shows that
    // "later" was never reached.
    EXPECT_TRUE(log.empty());
}

TEST_F(ContainerTest, AChildFindsOnlyTheHierarchyObjectsOfItsParent) {
    const auto registry = Make<DI::RegistryTemplate>();
    registry->Register<Noisy>(MakeNoisy("shared")).ReuseHierarchy();
    registry->Register<A>([] { return Make<A>(); }).ReuseScope();
    registry->Register<B>([]() -> Ptr<B> { throw Exception("broken"); }).ReuseHierarchy();
    const auto parent = DI::Scope::Open("parent", registry);
    const auto child = DI::Scope::Open("child", Make<DI::RegistryTemplate>(), parent);
    child->SetContext<IService>(MakeNoisy("child's")());

    EXPECT_EQ(child->Resolve<Noisy>(), parent->Resolve<Noisy>());
    // An entry reused per scope is not visible from the child, so the failure names the child. One
    // reused in the hierarchy is found and run in the parent, so its failure names the parent.
    EXPECT_THAT(FailureOf([&] { child->Resolve<A>(); }), testing::HasSubstr("A from scope child"));
    EXPECT_THAT(FailureOf([&] { child->Resolve<B>(); }), testing::HasSubstr("B from scope parent"));
    parent->Dispose();
    // Disposing the parent takes the child with it, and the child's objects go before those of the
    // parent.
    EXPECT_THAT(log, ElementsAre("child's", "shared"));
}

// clang-format off
struct ShowDialog : Delegate<Task<int>(int)> { using Delegate::Delegate; };
// It has the same signature as ShowDialog but is a type of its own, so registering one does not
// make the other resolvable.
struct ShowOtherDialog : Delegate<Task<int>(int)> { using Delegate::Delegate; };
// clang-format on

TEST_F(ContainerTest, ADelegatesFlowBelongsToItsScopeAndIsUnwoundBeforeAnythingIsDisposed) {
    struct Dialog : Noisy {
        Dialog(Log* log, const char* name) : Noisy(*log, name) {}
    };
    config.Register<Noisy>(MakeNoisy("service")).ReuseScope();
    config.Register<Log*>([this] { return &log; });
    config.RegisterDelegate<ShowDialog>([](IScope& scope, int answer) -> Task<int> {
        scope.Resolve<Noisy>();
        // Create gets the Log pointer from the scope and passes "dialog" on as the remaining
        // argument. The dialog belongs to the flow and writes its name when the flow ends, whether
        // by returning or by being unwound.
        const auto dialog = scope.Create<Dialog, Log*>("dialog");
        co_await Tasks::NextFrame();
        co_return answer;
    });
    auto scope = container.OpenScope("game");
    const ShowDialog show = scope->Resolve<ShowDialog>();
    EXPECT_THROW(scope->Resolve<ShowOtherDialog>(), ResolutionException);

    const Task<int> answered = show(7);
    RunFrames();
    EXPECT_EQ(answered.Result(), 7);
    const Task<int> interrupted = show(8);
    // The second flow is still waiting for its next frame. It has to be unwound before the service
    // is disposed, which gives the second "dialog" its place ahead of "service".
    scope->Dispose();
    EXPECT_EQ(interrupted.status(), TaskStatus::Unwound);
    EXPECT_THAT(log, ElementsAre("dialog", "dialog", "service"));

    scope = nullptr;
    RunFrames();
    // The delegate outlives the scope it came from, and calling it then must throw instead of
    // starting a flow.
    EXPECT_THROW(show(9).Ignore(), ObjectDisposedException);
}

}  // namespace
}  // namespace Tav
