/*
 * Turns a UTF-8 string into characters and a parallel list of styles. `ParseMarkup` walks the text
 * once and offers what follows each '<' to `OpenTags`, which keeps the open tags and says whether
 * it took this one. Text that is not taken is decoded character by character, each stored with the
 * style in force at that point.
 */
#include "engine/canvas/text/markup.h"

#include "runtime/base/parse.h"
#include "runtime/base/text.h"

namespace Tav {
namespace {

/// The web's "green" is too dark to read within an outline.
std::optional<Color> ParseTagColor(std::string_view text) {
    return ParseHtmlColor(ToLower(text) == "green" ? "#00ff00" : text);
}

// Counted with the closing bracket. It bounds the search after each '<', so a text full of them
// stays cheap to parse.
constexpr std::size_t kLongestTag = 40;
constexpr float kLargestPercent = 1000;

/// The tags that are open at some point of the text. Each kind nests on its own.
class OpenTags {
public:
    /// `tag` is what stands between the brackets, in lower case. False if it is no tag.
    bool Apply(std::string_view tag) {
        if (tag == "b" || tag == "/b") {
            // Held at zero, so that a stray closing tag does not cancel a later opening one.
            boldDepth_ = std::max(0, boldDepth_ + (tag == "b" ? 1 : -1));
            return true;
        }
        if (tag == "/color") return Close(colors_);
        if (tag == "/size") return Close(scales_);
        if (const auto value = ValueOf(tag, "color=")) return Open(colors_, ParseTagColor(*value));
        if (const auto value = ValueOf(tag, "size=")) return Open(scales_, ParsePercentage(*value));
        return false;
    }

    TextStyle style() const {
        // The innermost size replaces the outer ones and is not multiplied with them: 200% within
        // 50% gives 2.
        TextStyle style{.scale = scales_.empty() ? 1 : scales_.back(), .bold = boldDepth_ > 0};
        if (!colors_.empty()) {
            style.color = colors_.back();
        }
        return style;
    }

private:
    static std::optional<std::string_view> ValueOf(std::string_view tag, std::string_view prefix) {
        if (!tag.starts_with(prefix)) return std::nullopt;
        const std::string_view value = tag.substr(prefix.size());
        // The length check keeps a lone quote from counting as both the opening and the closing
        // one.
        const bool isQuoted = value.size() >= 2 && value.front() == '"' && value.back() == '"';
        return isQuoted ? value.substr(1, value.size() - 2) : value;
    }

    static std::optional<float> ParsePercentage(std::string_view text) {
        if (!text.ends_with('%')) return std::nullopt;
        // An unreadable number becomes 0 and is refused with the other values out of range; "150%"
        // gives 1.5.
        const float percent = TryParse<float>(text.substr(0, text.size() - 1)).value_or(0);
        return percent > 0 && percent <= kLargestPercent ? std::optional(percent / 100) : std::nullopt;
    }

    template <class T>
    static bool Open(std::vector<T>& stack, std::optional<T> value) {
        if (value) stack.push_back(*value);
        return value.has_value();
    }

    template <class T>
    static bool Close(std::vector<T>& stack) {
        // A closing tag with nothing to close is still a tag, so it is dropped from the text.
        if (!stack.empty()) stack.pop_back();
        return true;
    }

    std::vector<Color> colors_;
    std::vector<float> scales_;
    int boldDepth_ = 0;
};

}  // namespace

StyledText ParseMarkup(std::string_view text) {
    StyledText result;
    OpenTags tags;
    for (std::size_t offset = 0; offset < text.size();) {
        if (text[offset] == '<') {
            const std::string_view rest = text.substr(offset + 1, kLongestTag);
            const std::size_t length = rest.find('>');
            if (length != std::string_view::npos && tags.Apply(ToLower(rest.substr(0, length)))) {
                // Skips the name and both brackets: 3 for "<b>".
                offset += length + 2;
                continue;
            }
        }
        // Decoding moves `offset` on; the loop has no step of its own.
        result.characters.push_back(DecodeUtf8(text, offset));
        result.styles.push_back(tags.style());
    }
    return result;
}

StyledText PlainText(std::string_view text) {
    StyledText result{.characters = ToUtf32(text)};
    result.styles.resize(result.characters.size());
    return result;
}

}  // namespace Tav
