// Text input stand-ins: a single-line text field, a multi-line text view and a tool bar (views in
// the main view's points), the first responder, and the system keyboard that comes up for it and
// goes with it, announced through the notification centre with its frame. SDL's text events edit
// the first responder; Return finishes a text field (its delegate answers) and is a new line in a
// text view; Escape runs the responder's escape action (the editing strip's Cancel); Backspace
// deletes and, like every other key, goes on to the host's keys (Platform/HostInput), so a
// keyboard also plays. Main thread.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Platform/Host/HostViews.h"

union SDL_Event;

// The notifications of the system keyboard; their object is a KeyboardNotificationInfo.
inline constexpr const char* kKeyboardDidShowNotification = "UIKeyboardDidShowNotification";
inline constexpr const char* kKeyboardWillHideNotification = "UIKeyboardWillHideNotification";
inline constexpr const char* kKeyboardDidChangeFrameNotification = "UIKeyboardDidChangeFrameNotification";

struct TextInputRect
{
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
};

// The keyboard's frame at the end of its animation, in window points.
struct KeyboardNotificationInfo
{
    TextInputRect endFrame;
};

// The system keyboard's height in points; it spans the screen's width at its bottom.
inline constexpr double kSystemKeyboardHeight = 216;

// A view of the editing strip: its frame (origin and bounds), whether it is hidden and whether it
// is in the main view.
class TextInputView : public HostView
{
public:
    virtual ~TextInputView() = default;
    TextInputRect frame() const { return {origin.x, origin.y, bounds.width, bounds.height}; }
    void setFrame(const TextInputRect& rect);

    bool hidden = false;
    bool inMainView = false;
};

class TextInputResponder : public TextInputView
{
public:
    ~TextInputResponder() override;

    // Becoming the first responder brings the system keyboard up (and announces it) unless it is
    // up for another responder already.
    void becomeFirstResponder();
    // The keyboard goes (announced) when this was the first responder.
    void resignFirstResponder();
    bool isFirstResponder() const;

    void insertText(const std::string& typed) { text += typed; }
    // Removes the last character (a whole UTF-8 sequence).
    void deleteBackward();
    virtual void returnPressed() = 0;

    std::string text;
    int keyboardType = 0;
    int autocorrectionType = 0;
    int keyboardAppearance = 0;
    bool secureTextEntry = false;
    // Escape: the editing strip's Cancel.
    std::function<void()> escapeAction;
};

class UITextField : public TextInputResponder
{
public:
    // Return asks the delegate (textFieldShouldReturn:).
    void returnPressed() override;

    std::string placeholder;
    // 0 default, 9 "done".
    int returnKeyType = 0;
    double fontSize = 20;
    bool roundedRectBorder = true;
    bool clearButtonWhileEditing = true;
    std::function<bool()> shouldReturn;
};

class UITextView : public TextInputResponder
{
public:
    void returnPressed() override { insertText("\n"); }

    double fontSize = 18;
    TextInputView* inputAccessoryView = nullptr;
};

// A tool bar: items are a custom view or a system Done or Cancel button with its action.
class UIToolbar : public TextInputView
{
public:
    enum ItemKind
    {
        kItemCustomView,
        kItemDone,
        kItemCancel,
    };
    struct Item
    {
        ItemKind kind = kItemCustomView;
        TextInputView* view = nullptr;
        std::function<void()> action;
    };

    // Taps the first item of that kind; false when there is none.
    bool press(ItemKind kind);

    std::vector<Item> items;
};

// The first responder, or null.
TextInputResponder* GetFirstResponder();
// The system keyboard's frame while it is up (window points), else all zero.
TextInputRect GetSystemKeyboardFrame();

// SDL's key and text events: true when the first responder took the event (typing, Return,
// Escape, and the release of a key it took). Every other key, Backspace too, is left to the
// host's keys (HandleTextInputEvent is registered before HandleHostKeyEvent).
bool HandleTextInputEvent(const SDL_Event& event);
