/*
 * Checks view templates against the view model classes that may be bound to them, and collects a
 * text for each thing that does not fit. CheckView reflects a bind component for the class and
 * then lets it lint itself; the component answers through the Expect methods, and leads the walk
 * on to child views through FollowInto and FollowIntoTemplates, which come back to CheckView. The
 * component and class under check are shared state, which Report puts into its text. The free
 * functions at the end start such a walk, from one given view or from the templates of the
 * registered types.
 */
#include "binding/components/lint.h"

#include <algorithm>

#include "binding/components/reflective_view.h"
#include "binding/views/binding_lint.h"
#include "engine/resources/resources.h"
#include "runtime/reflection/type_registry.h"
#include "services/localization/localization.h"

namespace Tav {

namespace {

/// A malformed template is the loader's to report, and must not hide the problems of all the others.
SceneNode* LoadIfWellFormed(const std::string& name) {
    try {
        return Resources::LoadTemplate(name);
    } catch (const AssetException&) {
        // To LintViewTemplates a null means that there is nothing to check for this type.
        // Exceptions of other kinds still pass through.
        return nullptr;
    }
}

}  // namespace

void BindingLint::CheckView(SceneNode& root, const TypeInfo& viewModelType) {
    // The pair is recorded before the walk goes deeper, so a template that leads back to itself
    // with the same class ends here instead of recursing without end. The same node is still
    // checked again for another class.
    if (!visited_.emplace(&root, &viewModelType).second) {
        return;
    }
    if (!root.GetComponent<ViewBase>()) {
        // Report would not do here: no component is current at the start of a walk, and further
        // down the current one belongs to the parent view.
        AddProblem(root, Format("{0} has no view to show a {1}", root.path(), viewModelType.Name()));
    }
    // A component's Lint can re-enter this method through FollowIntoTemplates. Without restoring
    // the pair, what the parent component reports afterwards would carry the child's path and
    // class.
    const auto outer = std::pair(current_, currentType_);
    for (const ReflectiveView* view : root.GetComponents<ReflectiveView>()) {
        for (const Handle<BindBase>& bind : view->bindBases) {
            current_ = &*bind;
            currentType_ = &viewModelType;
            try {
                // Reflection comes first because Lint judges the members that it resolves. If
                // either throws, the message becomes one more problem and the loop goes on to the
                // next component.
                bind->ReflectViewModelType(viewModelType);
                bind->Lint(*this);
            } catch (const Exception& error) {
                Report(error.Message());
            }
        }
    }
    std::tie(current_, currentType_) = outer;
}

// Needs current_ and currentType_, which are null until CheckView has reached a component.
void BindingLint::Report(const std::string& problem) {
    AddProblem(*current_, Format("{0}, {1} for {2}: {3}", current_->sceneNode().path(),
                                 DynamicTypeOf(*current_).Name(), currentType_->Name(), problem));
}

void BindingLint::AddProblem(const SceneObject& subject, const std::string& text) {
    problems_.push_back(locate_ ? locate_(subject) + text : text);
}

void BindingLint::Expect(bool holds, const BoundMember& member, std::string_view wanted) {
    if (!holds) {
        Report(Format("{0} must be {1}", member.name(), wanted));
    }
}

void BindingLint::ExpectSet(bool isSet, std::string_view field) {
    if (!isSet) {
        Report(Format("{0} is not set", field));
    }
}

void BindingLint::ExpectEntry(const LocalizedStringId& id, const std::vector<std::string>* arguments) {
    ExpectSet(!id.IsEmpty(), "the id");
    // Without a string table only the emptiness of the id is checked. An empty id is reported
    // once, not a second time as a missing string.
    if (!strings_ || id.IsEmpty()) {
        return;
    }
    std::string entry;
    if (!strings_->TryGetString(id, entry)) {
        Report(Format("there is no string '{0}'", Value::From(id)));
    } else if (arguments) {
        const FormatString format(entry);
        for (const std::string& name : format.propertyNames()) {
            // The check goes one way: with the arguments {count}, an entry that uses count and max
            // gives one problem, for max, while an argument that no placeholder uses passes.
            if (std::ranges::find(*arguments, name) == arguments->end()) {
                Report(Format("the placeholder {0} of '{1}' gets no argument", name, id.id()));
            }
        }
    }
}

std::vector<const TypeInfo*> BindingLint::ClassesIn(const BoundMember& member) {
    const TypeInfo& pointer = member.elementType();
    if (pointer.kind != TypeKind::Pointer || !pointer.element->IsA(TypeOf<Object>())) {
        Expect(false, member, "made of pointers to view models");
        return {};
    }
    const TypeInfo& declared = *pointer.element;
    // Type infos are compared by address. These two bases say nothing about the view models to
    // come, so callers get an empty list and follow nothing.
    if (&declared == &TypeOf<Object>() || &declared == &TypeOf<IDisposable>()) {
        return {};
    }
    std::vector<const TypeInfo*> classes{&declared};
    // The declared class is already in front, so it is left out here. FollowIntoTemplates relies
    // on this when it takes a list of one to mean that no derived class is registered.
    std::ranges::copy_if(TypeRegistry::Global().types(), std::back_inserter(classes),
                         [&](const TypeInfo* type) { return type != &declared && type->IsA(declared); });
    return classes;
}

void BindingLint::FollowInto(SceneNode* root, const BoundMember& member) {
    ExpectSet(root != nullptr, "the child's node");
    // Asked for before the null check, so that a member of the wrong type is reported even when
    // the node is missing too.
    const std::vector<const TypeInfo*> classes = ClassesIn(member);
    if (!root || classes.empty()) {
        return;
    }
    // Which of the classes will come cannot be known, so the one that fits best is the one that counts.
    std::optional<BindingLint> best;
    for (const TypeInfo* candidate : classes) {
        BindingLint trial(strings_, locate_);
        // Each trial starts from the pairs seen so far, so that cycles through the outer views end
        // inside a trial as well.
        trial.visited_ = visited_;
        trial.CheckView(*root, *candidate);
        // The strict comparison lets the earlier class win a tie: with 2, 0 and 0 problems the
        // second is kept, and with equal counts throughout it is the declared class.
        if (!best || trial.problems_.size() < best->problems_.size()) {
            best = std::move(trial);
        }
    }
    // There is at least one class here, so best is set. Only its pairs and problems are taken
    // over; what the rejected trials visited stays open for a later check.
    visited_ = std::move(best->visited_);
    problems_.insert(problems_.end(), best->problems_.begin(), best->problems_.end());
}

void BindingLint::FollowIntoTemplates(const BoundMember& member, const TemplateRenamer& rename) {
    std::vector<std::string> missing;
    const std::vector<const TypeInfo*> classes = ClassesIn(member);
    for (const TypeInfo* candidate : classes) {
        const std::string usual = ITypedBinder::TemplateNameFromClassName(candidate->Name());
        const std::string name = rename ? rename(usual) : usual;
        if (SceneNode* root = Resources::LoadTemplate(name)) {
            CheckView(*root, *candidate);
        } else {
            // Only noted for now, because a missing template counts as a problem only if the
            // member has a single, registered candidate.
            missing.push_back(name);
        }
    }
    // An interface may stand for classes that are not registered as derived from it.
    if (classes.size() == 1 && classes.front()->isRegistered && !missing.empty()) {
        Report(Format("there is no template '{0}'", missing.front()));
    }
}

std::vector<std::string> LintView(SceneNode& root, const TypeInfo& viewModelType,
                                  const ILocalization* strings, const LintLocator& locate) {
    BindingLint lint(strings, locate);
    lint.CheckView(root, viewModelType);
    return lint.problems();
}

std::vector<std::string> LintViewTemplates(const ILocalization* strings, const LintLocator& locate) {
    // Of the classes that share a template, a base yields to its subclass and a model to its view model.
    const std::vector<const TypeInfo*> types = TypeRegistry::Global().types();
    const auto templateOf = [](const TypeInfo* type) {
        return ITypedBinder::TemplateNameFromClassName(type->Name());
    };
    BindingLint lint(strings, locate);
    for (const TypeInfo* type : types) {
        const bool mayBeViewModel = type->IsA(TypeOf<Object>()) && !type->IsA(TypeOf<Component>());
        SceneNode* root = mayBeViewModel ? LoadIfWellFormed(templateOf(type)) : nullptr;
        // If, say, Shop and ShopViewModel both map to the template Shop, then Shop gives way,
        // since its name equals the template's and the other name contains ViewModel. A subclass
        // with the same template displaces its base whatever the names are.
        const auto takesItsPlace = [&](const TypeInfo* other) {
            const bool isNamedViewModel = other->Name().find("ViewModel") != std::string::npos;
            return other != type && templateOf(other) == templateOf(type) &&
                   (other->IsA(*type) || (isNamedViewModel && type->Name() == templateOf(type)));
        };
        // The cheap tests come first, since the search compares the type with all the others and
        // computes their template names again.
        if (root && root->GetComponent<ReflectiveView>() && std::ranges::none_of(types, takesItsPlace)) {
            lint.CheckView(*root, *type);
        }
    }
    return lint.problems();
}

}  // namespace Tav
