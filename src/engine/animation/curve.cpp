/*
 * Reads curves from text, samples them and writes them back. Parsing takes each piece apart from
 * its ends, first the time before the colon, then the ease after the last space, and leaves the
 * middle to the `ReadValue` overload for the value's type. It also establishes the ascending order
 * of keys that `Evaluate` relies on.
 */
#include "engine/animation/curve.h"

#include <algorithm>
#include <array>

#include "runtime/base/exceptions.h"
#include "runtime/base/format.h"
#include "runtime/base/parse.h"
#include "runtime/base/text.h"

namespace Tav {
namespace {

// In the order of `Ease`, as names and values are converted by position.
constexpr std::array<std::string_view, 7> kEaseNames{"linear", "step", "smooth", "in",
                                                     "out",    "back", "bounce"};

/// Falls to 1, then hops twice, each time a third as high.
float Bounce(float t) {
    // Reaches 1 at t = 0.5. The hops are parabolas that touch 1 at both ends and dip by 0.24 and
    // 0.08, so the value is 0.76 at t = 0.65 and 0.92 at t = 0.9.
    if (t < 0.5f) return 4 * t * t;
    const bool firstHop = t < 0.8f;
    const float along = firstHop ? (t - 0.5f) / 0.3f : (t - 0.8f) / 0.2f;
    return 1 - (firstHop ? 0.24f : 0.08f) * 4 * along * (1 - along);
}

/// Takes a trailing ease name off the text.
Ease TakeEase(std::string_view& text) {
    // Expects trimmed text, or the last word would be empty. Text of a single word is left whole
    // as the value, even if it is an ease name.
    const size_t space = text.rfind(' ');
    const auto name = std::ranges::find(kEaseNames, text.substr(space + 1));
    if (space == text.npos || name == kEaseNames.end()) return Ease::Linear;
    text = Trim(text.substr(0, space));
    return static_cast<Ease>(name - kEaseNames.begin());
}

void ReadValue(std::string_view text, float& value) {
    value = Parse<float>(text);
}

void ReadValue(std::string_view text, Color& value) {
    const std::optional<Color> color = ParseHtmlColor(text);
    if (!color) throw FormatException(Format("'{0}' is not a colour.", text));
    value = *color;
}

void ReadValue(std::string_view text, Vector4& value) {
    if (const std::optional<Color> color = ParseHtmlColor(text)) {
        value = color->ToVector();
    } else if (const std::optional<bool> flag = TryParse<bool>(text)) {
        value = Vector4::one * (*flag ? 1.0f : 0.0f);
    } else {
        std::vector<std::string> numbers = Split(text, ' ');
        // Repeated spaces leave empty pieces, which must not count towards the four.
        std::erase(numbers, "");
        if (numbers.empty() || numbers.size() > 4)
            throw FormatException(Format("'{0}' is not a key's value.", text));
        if (numbers.size() == 1) numbers.resize(4, numbers[0]);
        for (size_t i = 0; i < numbers.size(); ++i) value[static_cast<int>(i)] = Parse<float>(numbers[i]);
    }
}

std::string ValueText(float value) {
    return ToText(value);
}

std::string ValueText(Color value) {
    return "#" + ToHtmlStringRGBA(value);
}

std::string ValueText(Vector4 value) {
    return Format("{0} {1} {2} {3}", value.x, value.y, value.z, value.w);
}

}  // namespace

float ApplyEase(Ease ease, float t) {
    const float left = 1 - t;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::Step: return t < 1 ? 0 : 1;
        case Ease::Smooth: return t * t * (3 - 2 * t);
        case Ease::In: return t * t;
        case Ease::Out: return 1 - left * left * left;
        // Passes 1 at about t = 0.37, peaks near 1.1 at t = 0.58 and comes back to 1.
        case Ease::Back: return 1 - left * left * (2.7f * left - 1.7f);
        case Ease::Bounce: return Bounce(t);
    }
    return t;
}

template <class T>
Curve<T> Curve<T>::Parse(std::string_view text) {
    Curve curve;
    if (Trim(text).empty()) return curve;
    const std::vector<std::string> pieces = Split(text, ',');
    // Three keys get the times 0, 0.5 and 1. The lower bound of 1 avoids dividing by zero for a
    // single key, which lands at 0.
    const float spacing = 1.0f / static_cast<float>(std::max<size_t>(pieces.size() - 1, 1));
    for (std::string_view piece : pieces) {
        Keyframe<T> key{.time = spacing * static_cast<float>(curve.keys.size())};
        if (const size_t colon = piece.find(':'); colon != piece.npos) {
            key.time = Tav::Parse<float>(piece.substr(0, colon));
            piece.remove_prefix(colon + 1);
        }
        // Written as a negation so that NaN is refused too. Equal times are allowed and make a
        // jump; a negative first time is not, since an empty curve ends at 0.
        if (!(key.time >= curve.endTime()))
            throw FormatException(Format("The keys of '{0}' are out of order.", text));
        piece = Trim(piece);
        key.ease = TakeEase(piece);
        ReadValue(piece, key.value);
        curve.keys.push_back(key);
    }
    return curve;
}

template <class T>
T Curve<T>::Evaluate(float time) const {
    if (keys.empty()) return {};
    // The strict comparison makes a key count from its exact time on, and the last of several at
    // one time wins. It also keeps the divisor below above zero.
    const auto next = std::ranges::find_if(keys, [time](const Keyframe<T>& key) { return key.time > time; });
    if (next == keys.begin()) return next->value;
    const Keyframe<T>& previous = *(next - 1);
    if (next == keys.end()) return previous.value;
    const float along = (time - previous.time) / (next->time - previous.time);
    // The ease is that of the key being approached: "0: 0, 1: 10 in" gives 2.5 at time 0.5.
    return previous.value + (next->value - previous.value) * ApplyEase(next->ease, along);
}

template <class T>
std::string Curve<T>::ToString() const {
    std::vector<std::string> pieces;
    for (const Keyframe<T>& key : keys) {
        pieces.push_back(Format("{0}: {1} {2}", key.time, ValueText(key.value),
                                kEaseNames[static_cast<size_t>(key.ease)]));
    }
    return Join(", ", pieces);
}

// The member bodies are visible only here, so another value type needs its own line, as well as
// overloads of `ReadValue` and `ValueText`.
template struct Curve<float>;
template struct Curve<Color>;
template struct Curve<Vector4>;

}  // namespace Tav
