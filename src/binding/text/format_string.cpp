/*
 * Translates between formats with named placeholders and positional ones. Rename is the shared
 * scanner: it copies the text and hands the names it finds to a callback, which SetFormat uses to
 * turn names into indices and ToNamed to turn indices back into names. SetFormat stores its result
 * only after that way back has reproduced the input.
 */
#include "binding/text/format_string.h"

#include <algorithm>
#include <functional>

#include "engine/canvas/text/character_classes.h"
#include "runtime/base/exceptions.h"
#include "runtime/base/text.h"

namespace Tav {
namespace {

size_t EndOfWord(std::string_view text, size_t start) {
    size_t end = start;
    // DecodeUtf8 moves `next` past a whole character, and `end` follows only if that was a word
    // character. A result equal to `start` means that there is no name.
    for (size_t next = start; next < text.size() && IsWordCharacter(DecodeUtf8(text, next));) {
        end = next;
    }
    return end;
}

/// Whether what follows a name is a closing brace, or a colon and a pattern of one line that an unescaped
/// brace closes.
bool ClosesPlaceholder(std::string_view rest) {
    if (!rest.starts_with(':')) {
        return rest.starts_with('}');
    }
    // Starting at 1 demands a pattern of at least one character: ":}" fails, while ":N0}" succeeds
    // at `last` = 2.
    for (size_t last = 1; last + 1 < rest.size(); ++last) {
        if (rest[last] != '\\' && rest[last + 1] == '}') {
            return true;
        }
        if (rest[last] == '\n') {
            break;
        }
    }
    return false;
}

/// `text` with the name of each placeholder replaced.
std::string Rename(std::string_view text, const std::function<std::string(const std::string&)>& rename) {
    std::string result;
    size_t copied = 0;
    for (size_t brace = text.find('{'); brace != text.npos; brace = text.find('{', brace + 1)) {
        const size_t start = brace + 1;
        const size_t end = EndOfWord(text, start);
        const bool isEscaped = brace > 0 && text[brace - 1] == '\\';
        if (!isEscaped && end > start && ClosesPlaceholder(text.substr(end))) {
            result += text.substr(copied, start - copied);
            result += rename(std::string(text.substr(start, end - start)));
            // The pattern and the closing brace are copied later, with the text up to the next
            // name or by the final append.
            copied = end;
        }
    }
    return result.append(text.substr(copied));
}

std::string ToNamed(std::string_view positional, const std::vector<std::string>& names) {
    return Rename(positional, [&](const std::string& index) { return At(names, std::stoi(index)); });
}

}  // namespace

std::string FormatString::format() const {
    return ToNamed(stringFormat_, propertyNames_);
}

void FormatString::SetFormat(std::string_view format) {
    std::vector<std::string> names;
    std::string positional = Rename(format, [&](const std::string& name) {
        // Added before the search, so a new name finds itself and a repeat finds its first use:
        // "{a} {b} {a}" becomes "{0} {1} {0}" with the names a, b, a.
        names.push_back(name);
        return std::to_string(std::ranges::find(names, name) - names.begin());
    });
    if (ToNamed(positional, names) != format) {
        throw Exception("Format mismatch");
    }
    stringFormat_ = std::move(positional);
    propertyNames_ = std::move(names);
}

}  // namespace Tav
