// Checks templates against view-model classes without binding them, or even making a view model.
#pragma once

#include <string>
#include <vector>

namespace Tav {

class ILocalization;
class SceneNode;
class TypeInfo;

/// What would fail, or be passed over in silence, if the views of `root` were bound to a `viewModelType`; one
/// line for each. Subviews, prototypes and tooltips are followed by their members' declared types. With a
/// string table, fixed ids and the placeholders of fixed formats are checked too.
std::vector<std::string> LintView(SceneNode& root, const TypeInfo& viewModelType,
                                  const ILocalization* strings = nullptr);

/// `LintView` for every registered class whose template exists and has a reflective view on its root.
std::vector<std::string> LintViewTemplates(const ILocalization* strings = nullptr);

}  // namespace Tav
