// Checks templates against view-model classes without binding them, or even making a view model.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace Tav {

class ILocalization;
class SceneNode;
class SceneObject;
class TypeInfo;

/// Gives what a problem's line starts with, for the node or the component that it is about.
using LintLocator = std::function<std::string(const SceneObject&)>;

/// What would fail, or be passed over in silence, if the views of `root` were bound to a `viewModelType`; one
/// line for each. Subviews, prototypes and tooltips are followed by their members' declared types. With a
/// string table, fixed ids and the placeholders of fixed formats are checked too.
std::vector<std::string> LintView(SceneNode& root, const TypeInfo& viewModelType,
                                  const ILocalization* strings = nullptr, const LintLocator& locate = {});

/// `LintView` for every registered class whose template loads and has a reflective view on its root.
std::vector<std::string> LintViewTemplates(const ILocalization* strings = nullptr,
                                           const LintLocator& locate = {});

}  // namespace Tav
