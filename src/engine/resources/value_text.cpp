/*
 * Turns the words of an asset's text into engine values. `TryParseEngineValue` compares the
 * target's type with the supported ones and runs the parser of the one that matches. The parsers
 * split the text into words and build the value from floats, a colour name or layer names, mostly
 * choosing the form by the number of words. A parser finishes before its result is assigned, so
 * text that throws leaves the target as it was.
 */
#include "engine/resources/value_text.h"

#include "engine/scene/layers.h"
#include "runtime/base/exceptions.h"
#include "runtime/base/parse.h"
#include "runtime/base/text.h"
#include "runtime/math/bounds.h"
#include "runtime/math/color.h"
#include "runtime/math/rect.h"

namespace Tav {
namespace {

/// Exactly `N` numbers, or one that stands for all.
template <size_t N>
std::array<float, N> Numbers(std::string_view text) {
    const std::vector<std::string_view> words = SplitWords(text);
    if (words.size() != N && words.size() != 1) {
        throw FormatException(fmt::format("{} numbers are needed", N));
    }
    std::array<float, N> numbers;
    for (size_t i = 0; i < N; ++i) {
        // A single word is read for every place: "2" gives 2, 2, 2 when `N` is 3.
        numbers[i] = Parse<float>(words[words.size() == 1 ? 0 : i]);
    }
    return numbers;
}

template <class T, size_t N>
T FromNumbers(std::string_view text) {
    return std::make_from_tuple<T>(Numbers<N>(text));
}

Quaternion ParseRotation(std::string_view text) {
    // Counted before `Numbers` sees the text, since that would accept a lone number and repeat it
    // for each angle.
    switch (SplitWords(text).size()) {
        case 3: return Quaternion::Euler(FromNumbers<Vector3, 3>(text));
        case 4: return FromNumbers<Quaternion, 4>(text).normalized();
        default: throw FormatException("three angles are needed");
    }
}

Bounds ParseBounds(std::string_view text) {
    const std::array<float, 6> n = Numbers<6>(text);
    return {{n[0], n[1], n[2]}, {n[3], n[4], n[5]}};
}

Color ParseColor(std::string_view text) {
    const std::vector<std::string_view> words = SplitWords(text);
    if (words.size() == 4) {
        return FromNumbers<Color, 4>(text);
    }
    if (words.size() == 3) {
        return FromNumbers<Color, 3>(text);
    }
    // A lone number is not spread here but goes to the HTML parser like any other word. A second
    // word is the alpha: "#ff0000 0.5" is red with alpha 0.5.
    const std::optional<Color> color =
        words.empty() || words.size() > 2 ? std::nullopt : ParseHtmlColor(words[0]);
    if (!color) {
        throw FormatException("a colour is \"#rrggbb\", a name, or three or four numbers");
    }
    return words.size() == 2 ? color->WithAlpha(Parse<float>(words[1])) : *color;
}

LayerMask ParseLayerMask(std::string_view text) {
    LayerMask mask;
    // Only commas separate, which keeps "Ignore Raycast" whole. Words apply from left to right to
    // an empty mask: "Everything,-UI" gives -1 & ~32 = -33, but "-UI,Everything" gives -1.
    for (const std::string_view word : SplitWords(text, ",")) {
        if (word == "Everything") {
            mask = LayerMask::Everything();
        } else if (word.starts_with('-')) {
            mask.value &= ~LayerMask::Of(ParseLayer(word.substr(1)));
        } else if (word != "Nothing") {
            mask.value |= LayerMask::Of(ParseLayer(word));
        }
    }
    return mask;
}

template <class T, class Parser>
bool TryAs(std::string_view text, TypedPtr target, Parser parse) {
    if (target.type != &TypeOf<T>()) {
        return false;
    }
    *static_cast<T*>(target.address) = parse(text);
    return true;
}

}  // namespace

std::vector<std::string_view> SplitWords(std::string_view text, std::string_view separators) {
    std::vector<std::string_view> words;
    for (size_t start = 0; start < text.size();) {
        // With no separator left, `npos` is cut to the length, `start` then passes the end and the
        // loop stops. The pieces are views into the caller's characters, which must outlive them.
        const size_t end = std::min(text.find_first_of(separators, start), text.size());
        if (const std::string_view word = Trim(text.substr(start, end - start)); !word.empty()) {
            words.push_back(word);
        }
        start = end + 1;
    }
    return words;
}

bool TryParseEngineValue(std::string_view text, TypedPtr target) {
    return TryAs<Vector2>(text, target, FromNumbers<Vector2, 2>) ||
           TryAs<Vector3>(text, target, FromNumbers<Vector3, 3>) ||
           TryAs<Vector4>(text, target, FromNumbers<Vector4, 4>) ||
           TryAs<Rect>(text, target, FromNumbers<Rect, 4>) ||
           TryAs<Quaternion>(text, target, ParseRotation) || TryAs<Bounds>(text, target, ParseBounds) ||
           TryAs<Color>(text, target, ParseColor) || TryAs<Color32>(text, target, ParseColor) ||
           TryAs<LayerMask>(text, target, ParseLayerMask);
}

int ParseLayer(std::string_view text) {
    const std::optional<int32_t> number = TryParse<int32_t>(text);
    // Digits are taken as a number even if a layer has them as its name. An unknown name gives -1
    // and fails the same range check as a number outside 0 to 31.
    const int layer = number ? *number : Layers::NameToLayer(text);
    if (layer < 0 || layer >= Layers::Count) {
        throw FormatException(fmt::format("there is no layer '{}'", text));
    }
    return layer;
}

}  // namespace Tav
