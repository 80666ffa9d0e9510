// Text entry that is not tied to a widget. A desktop has no keyboard to show, so `isSupported` is false; one
// that is opened all the same collects what is typed, until Return or Escape.
#pragma once

#include <string>

#include "runtime/base/object.h"

namespace Tav {

enum class OnScreenKeyboardType { Default, AsciiCapable, NumbersAndPunctuation, Url, NumberPad, PhonePad };

struct OnScreenKeyboardOptions {
    std::string text;
    OnScreenKeyboardType type = OnScreenKeyboardType::Default;
    bool multiline = false;  ///< Return adds a line; with Control it ends the entry.
    bool secure = false;
    int characterLimit = 0;  ///< 0 for none.
};

class OnScreenKeyboard : public virtual Object {
public:
    enum class Status { Visible, Done, Canceled, LostFocus };

    static constexpr bool isSupported = false;

    /// A keyboard that was open before loses the focus.
    static Ptr<OnScreenKeyboard> Open(OnScreenKeyboardOptions options);

    explicit OnScreenKeyboard(OnScreenKeyboardOptions options) : options_(std::move(options)) {}

    const std::string& text() const { return options_.text; }
    Status status() const { return status_; }
    bool active() const { return status_ == Status::Visible; }
    /// Closing an open keyboard cancels it.
    void SetActive(bool active);

private:
    friend class OnScreenKeyboardSystem;

    void ReadInput();
    void Append(const std::string& typed);
    void Close(Status status);

    OnScreenKeyboardOptions options_;
    Status status_ = Status::Canceled;
};

}  // namespace Tav
