// A format whose placeholders have names, "{amount:N0} of {total}", held as the positional format that
// `FormatList` reads and the names in their order. A repeated name takes the index of its first use.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Tav {

class FormatString {
public:
    FormatString() = default;
    explicit FormatString(std::string_view format) { SetFormat(format); }

    const std::string& stringFormat() const { return stringFormat_; }
    /// One for each placeholder, repeats included.
    const std::vector<std::string>& propertyNames() const { return propertyNames_; }

    /// The named form.
    std::string format() const;
    /// Throws, and changes nothing, if the named form could not be rebuilt from the result.
    void SetFormat(std::string_view format);

private:
    std::string stringFormat_;
    std::vector<std::string> propertyNames_;
};

}  // namespace Tav
