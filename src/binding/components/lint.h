// What a bind component tells its findings to while a template is checked; see views/binding_lint.h.
#pragma once

#include <set>

#include "binding/components/bind_base.h"
#include "binding/views/binding_lint.h"

namespace Tav {

class BindingLint {
public:
    BindingLint(const ILocalization* strings, LintLocator locate)
        : strings_(strings), locate_(std::move(locate)) {}

    void CheckView(SceneNode& root, const TypeInfo& viewModelType);
    const std::vector<std::string>& problems() const { return problems_; }

    // These speak of the component that is being checked.
    void Report(const std::string& problem);
    /// "<member> must be <wanted>" unless it holds.
    void Expect(bool holds, const BoundMember& member, std::string_view wanted);
    /// An unresolved member passes.
    template <class T>
    void ExpectStream(const BoundMember& member) {
        if (member) {
            Expect(member.IsStreamOf<T>(), member, "a stream of " + TypeOf<T>().Name());
        }
    }
    template <class T>
    void ExpectValueOrStream(const BoundMember& member) {
        if (member) {
            Expect(member.Is<T>() || member.IsStreamOf<T>(), member,
                   "a " + TypeOf<T>().Name() + " or a stream of them");
        }
    }
    void ExpectSet(bool isSet, std::string_view field);
    /// The table must have the id, and `arguments` a name for each of the entry's placeholders.
    void ExpectEntry(const LocalizedStringId& id, const std::vector<std::string>* arguments = nullptr);

    /// The view models that `member` holds are shown in `root`.
    void FollowInto(SceneNode* root, const BoundMember& member);
    /// They are shown by their templates, renamed if a way is given.
    void FollowIntoTemplates(const BoundMember& member, const TemplateRenamer& rename = {});

private:
    /// The declared class of the member's view models, then the registered classes derived from it. Empty
    /// when they may be anything.
    std::vector<const TypeInfo*> ClassesIn(const BoundMember& member);

    void AddProblem(const SceneObject& subject, const std::string& text);

    const ILocalization* strings_;
    LintLocator locate_;
    const BindBase* current_ = nullptr;
    const TypeInfo* currentType_ = nullptr;
    std::set<std::pair<const SceneNode*, const TypeInfo*>> visited_;
    std::vector<std::string> problems_;
};

}  // namespace Tav
