/*
 * Runs one text-input session at a time, with a strip that sits above the on-screen keyboard.
 * DarevKeyboardShow fills in the parameters, show() prepares the responder, and showUI() runs
 * later from the main loop. The keyboard's notifications then place the strip, and they also
 * update the active flag and the area. Done, Cancel and the return key end in hide(), after which
 * the engine can read the text and the done and cancelled flags. The request to hide the strip is
 * kept outside the instance, so it can be made before a keyboard exists.
 */
#include "Classes/UI/Keyboard.h"

#include <algorithm>

#include "Classes/DarevAppController.h"
#include "Classes/HostAssert.h"
#include "Classes/UI/DarevView.h"
#include "Platform/Host/HostApplication.h"
#include "Platform/Touch/TouchDispatcher.h"
#include "Runtime/core/device/DeviceInfo.h"
#include "Runtime/handheld/HostInterface.h"

namespace keyboard_delegate
{
// gInstance owns the keyboard, while gConstructed is only a marker set by the constructor, so that
// a second object made by any route trips the assertion.
std::unique_ptr<KeyboardDelegate> gInstance;
KeyboardDelegate* gConstructed = nullptr;

// The hide-input request and whether it changed since the keyboard last applied it.
bool gHideInputRequested = false;
// Stays set until updateInputHidden applies the request, which may be long after it was made.
bool gHideInputChanged = false;

constexpr double kViewToolbarHeight = 48;
constexpr double kTextFieldHeight = 30;
// The status bar is hidden (the view controllers prefer it so): no height above the strip.
constexpr unsigned kStatusBarHeight = 0;

HostSize MainViewSize()
{
    if (DarevAppController* controller = GetDarevAppController())
        if (DarevView* view = controller->darevView())
            return view->view.bounds;
    return GetMainHostScreen().bounds;
}

// Window points to the main view's: the main view fills the window.
TextInputRect ConvertFromWindow(const TextInputRect& rect)
{
    return rect;
}

// Smallest rectangle holding both: {0, 0, 10, 10} and {5, 5, 10, 10} give {0, 0, 15, 15}.
TextInputRect Union(const TextInputRect& a, const TextInputRect& b)
{
    const double left = std::min(a.x, b.x);
    const double top = std::min(a.y, b.y);
    const double right = std::max(a.x + a.width, b.x + b.width);
    const double bottom = std::max(a.y + a.height, b.y + b.height);
    return {left, top, right - left, bottom - top};
}
} // namespace keyboard_delegate

// Has to come before the first call of Instance(), which creates the keyboard itself when there is
// none.
void KeyboardDelegate::Initialize()
{
    DAREV_HOST_ASSERT(keyboard_delegate::gInstance == nullptr,
                      "[KeyboardDelegate Initialize] called after creating keyboard", "Classes/UI/Keyboard", 73);
    keyboard_delegate::gInstance = std::make_unique<KeyboardDelegate>();
}

KeyboardDelegate* KeyboardDelegate::Instance()
{
    if (keyboard_delegate::gInstance == nullptr)
        keyboard_delegate::gInstance = std::make_unique<KeyboardDelegate>();
    return keyboard_delegate::gInstance.get();
}

KeyboardDelegate* KeyboardDelegate::InstanceIfExists()
{
    return keyboard_delegate::gInstance.get();
}

void KeyboardDelegate::ReleaseInstance()
{
    keyboard_delegate::gInstance.reset();
}

void KeyboardDelegate::StartReorientation()
{
    KeyboardDelegate* keyboard = InstanceIfExists();
    if (keyboard != nullptr && keyboard->_active)
    {
        // hideUI rather than hide, because hide would set _done and the engine would take the
        // rotation for the end of the input.
        keyboard->hideUI();
        keyboard->_rotating = true;
    }
}

void KeyboardDelegate::FinishReorientation()
{
    KeyboardDelegate* keyboard = InstanceIfExists();
    // Tests _rotating and not _active, since the keyboard going down at the start of the rotation
    // may have cleared _active.
    if (keyboard != nullptr && keyboard->_rotating)
    {
        keyboard->showUI();
        keyboard->_rotating = false;
    }
}

KeyboardDelegate::KeyboardDelegate()
{
    using namespace keyboard_delegate;
    DAREV_HOST_ASSERT(gConstructed == nullptr, "You can have only one instance of KeyboardDelegate",
                      "Classes/UI/Keyboard", 140);
    // The handlers below capture this, so the object must stay at its address while the controls
    // and observers exist.
    gConstructed = this;

    viewToolbar = std::make_unique<UIToolbar>();
    viewToolbar->setFrame({0, 0, 0, kViewToolbarHeight});
    viewToolbar->items = {{UIToolbar::kItemDone, nullptr, [this] { textInputDone(); }},
                          {UIToolbar::kItemCancel, nullptr, [this] { textInputCancel(); }}};

    textView = std::make_unique<UITextView>();
    textView->fontSize = 18;
    textView->hidden = true;
    // In multiline input the toolbar belongs to the text view as its accessory; in single-line
    // input the field itself sits inside fieldToolbar as an item.
    textView->inputAccessoryView = viewToolbar.get();
    textView->escapeAction = [this] { textInputCancel(); };

    textField = std::make_unique<UITextField>();
    textField->setFrame({0, 0, 0, kTextFieldHeight});
    textField->fontSize = 20;
    textField->shouldReturn = [this] { return textFieldShouldReturn(); };
    textField->escapeAction = [this] { textInputCancel(); };

    fieldToolbar = std::make_unique<UIToolbar>();
    fieldToolbar->hidden = true;
    fieldToolbar->items = {{UIToolbar::kItemCustomView, textField.get(), nullptr},
                           {UIToolbar::kItemDone, nullptr, [this] { textInputDone(); }},
                           {UIToolbar::kItemCancel, nullptr, [this] { textInputCancel(); }}};
    if (DarevHostInterface* host = GetDarevHostInterface())
        host->DarevHostSetTouchViewMode(fieldToolbar.get(), 0);

    HostNotificationCenter& center = GetDefaultNotificationCenter();
    center.AddObserver(this, kKeyboardDidShowNotification, [this](const void* info)
                       { keyboardDidShow(static_cast<const KeyboardNotificationInfo*>(info)); });
    center.AddObserver(this, kKeyboardWillHideNotification, [this](const void* info)
                       { keyboardWillHide(static_cast<const KeyboardNotificationInfo*>(info)); });
    center.AddObserver(this, kKeyboardDidChangeFrameNotification, [this](const void* info)
                       { keyboardDidChangeFrame(static_cast<const KeyboardNotificationInfo*>(info)); });
}

KeyboardDelegate::~KeyboardDelegate()
{
    // Observers go first: resigning the responder below can announce that the keyboard hides, and
    // this half-destroyed object must not receive that.
    GetDefaultNotificationCenter().RemoveObserver(this);
    if (DarevHostInterface* host = GetDarevHostInterface())
        host->DarevHostRemoveTouchView(fieldToolbar.get());
    // The keyboard goes with the responders.
    if (inputView != nullptr)
        inputView->resignFirstResponder();
    keyboard_delegate::gConstructed = nullptr;
}

void KeyboardDelegate::show(const KeyboardShowParam& param)
{
    // A running session is closed first, so its responder and strip are taken down before the
    // fields below are overwritten.
    if (_active)
        hide();
    initialText = param.text != nullptr ? param.text : "";
    multiline = param.multiline;
    keyboardType = param.keyboardType;
    TextInputResponder* input = multiline ? static_cast<TextInputResponder*>(textView.get()) : textField.get();
    if (!multiline)
        textField->placeholder = param.placeholder != nullptr ? param.placeholder : "";
    input->text = initialText;
    input->keyboardType = param.keyboardType;
    input->autocorrectionType = param.autocorrectionType;
    input->secureTextEntry = param.secure;
    input->keyboardAppearance = param.keyboardAppearance;
    inputView = input;
    // The strip and the responder differ in single-line input: fieldToolbar is placed and hidden,
    // while the text field inside it takes the typing. In multiline input the text view is both.
    editView = multiline ? static_cast<TextInputView*>(textView.get()) : fieldToolbar.get();
    // Must follow the assignment of keyboardType, which decides whether the request to hide is
    // honoured.
    shouldHideInput(keyboard_delegate::gHideInputRequested);
    // Reset after the hide() above, which sets _done; otherwise a new session would start as
    // finished.
    _done = false;
    _canceled = false;
    _active = true;
    // After this call returns, on the next turn of the main loop.
    if (HostApplication* application = HostApplication::Get())
        application->Post([this] { showUI(); });
}

void KeyboardDelegate::showUI()
{
    if (editView == nullptr || inputView == nullptr)
        return;
    // The strip starts hidden because its place isn't known yet; positionInput shows it, unless
    // hiding is in force, once the keyboard reports its frame.
    editView->hidden = true;
    editView->inMainView = true;
    // Touches that begin on the strip are its own.
    if (TouchDispatcher* touches = TouchDispatcher::Get())
        touches->AddOverlay(editView);
    inputView->becomeFirstResponder();
}

void KeyboardDelegate::hideUI()
{
    if (inputView != nullptr)
        inputView->resignFirstResponder();
    // inMainView keeps AddOverlay and RemoveOverlay paired, so a second call removes nothing. The
    // editView and inputView pointers stay, which lets showUI bring the same session back after a
    // rotation.
    if (editView != nullptr && editView->inMainView)
    {
        if (TouchDispatcher* touches = TouchDispatcher::Get())
            touches->RemoveOverlay(editView);
        editView->inMainView = false;
        editView->hidden = true;
    }
}

void KeyboardDelegate::hide()
{
    hideUI();
    _done = true;
}

bool KeyboardDelegate::textFieldShouldReturn()
{
    hide();
    return true;
}

void KeyboardDelegate::textInputDone()
{
    hide();
}

void KeyboardDelegate::textInputCancel()
{
    // A cancelled session also counts as done; the flag is set first so that anyone who sees _done
    // already gets the initial text from getText.
    _canceled = true;
    hide();
}

void KeyboardDelegate::keyboardDidShow(const KeyboardNotificationInfo* info)
{
    if (info == nullptr || inputView == nullptr)
        return;
    const TextInputRect frame = keyboard_delegate::ConvertFromWindow(info->endFrame);
    positionInput(frame, frame.x, frame.y);
    _active = true;
}

void KeyboardDelegate::keyboardDidChangeFrame(const KeyboardNotificationInfo* info)
{
    // Set before the null check, so a notification without a frame still marks the keyboard
    // active; systemHideKeyboard may correct it below.
    _active = true;
    if (info == nullptr)
        return;
    const TextInputRect frame = keyboard_delegate::ConvertFromWindow(info->endFrame);
    // At or below the main view's bottom the keyboard left the screen (an external keyboard).
    if (frame.y >= keyboard_delegate::MainViewSize().height)
        systemHideKeyboard();
    else
        positionInput(frame, frame.x, frame.y);
}

void KeyboardDelegate::keyboardWillHide(const KeyboardNotificationInfo*)
{
    systemHideKeyboard();
}

void KeyboardDelegate::systemHideKeyboard()
{
    // Input can go on without an on-screen keyboard, so the session stays active while the
    // responder still has the focus; only the strip and the area go.
    _active = isInputViewStillEditing();
    if (editView != nullptr)
        editView->hidden = true;
    _area = TextInputRect();
}

// Puts the strip directly above the keyboard and records the keyboard's area. For a keyboard {0,
// 409, 375, 258}, the single-line strip lies at y 361 with height 48, and its field is 375 - 154 =
// 221 wide. A multiline text view at more than 300 DPI is 75 high and starts at y 334.
void KeyboardDelegate::positionInput(const TextInputRect& rect, double x, double y)
{
    using namespace keyboard_delegate;
    if (multiline)
    {
        const double height = iphone::GetDeviceDPI() > 300 ? 75 : 100;
        textView->setFrame({0, y - height, rect.width, height});
    }
    else
    {
        fieldToolbar->setFrame({0, y - kViewToolbarHeight - kStatusBarHeight, rect.width, kViewToolbarHeight});
        TextInputRect field = textField->frame();
        field.width = rect.width - 154;
        textField->setFrame(field);
    }
    _area = {x, y, rect.width, rect.height};
    updateInputHidden();
}

void KeyboardDelegate::updateInputHidden()
{
    using namespace keyboard_delegate;
    // A request made since the last pass is applied once here, through shouldHideInput, so the
    // keyboard type can still overrule it.
    if (gHideInputChanged)
    {
        shouldHideInput(gHideInputRequested);
        gHideInputChanged = false;
    }
    textField->returnKeyType = _inputHidden ? 9 : 0;
    // During a rotation the strip's visibility is left alone, but the request and the return key
    // type above are already updated.
    if (_rotating || editView == nullptr)
        return;
    if (multiline)
        viewToolbar->hidden = _inputHidden;
    editView->hidden = _inputHidden;
}

void KeyboardDelegate::shouldHideInput(bool hide)
{
    // The number pad, phone pad and name-phone pad (4-6) always keep the strip.
    switch (keyboardType)
    {
    case 0:
    case 1:
    case 2:
    case 3:
    case 7: _inputHidden = hide; break;
    // Types outside 0 to 7 would also land here and keep the strip.
    default: _inputHidden = false; break;
    }
}

// The area the input covers, with the strip if it is visible: strip {0, 361, 375, 48} and keyboard
// {0, 409, 375, 258} give {0, 361, 375, 306}.
TextInputRect KeyboardDelegate::queryArea() const
{
    if (editView == nullptr || editView->hidden)
        return _area;
    return keyboard_delegate::Union(_area, editView->frame());
}

std::string KeyboardDelegate::getText() const
{
    // After a cancel the typed text is ignored, and the caller gets what show() was given.
    if (_canceled)
        return initialText;
    return multiline ? textView->text : textField->text;
}

void KeyboardDelegate::setText(const std::string& text)
{
    // The 7.x selection workaround never applies: the system version here is 8.4.
    TextInputResponder& input = multiline ? static_cast<TextInputResponder&>(*textView) : *textField;
    // initialText isn't touched, so a later cancel still returns the text from show(). Both
    // controls exist from construction on, so this works before the first show().
    input.text = text;
}

bool KeyboardDelegate::isInputViewStillEditing() const
{
    return inputView != nullptr && inputView->isFirstResponder();
}

void DarevKeyboardShow(int type, bool autocorrection, bool multiline, bool secure, bool alert, const char* text,
                       const char* placeholder)
{
    KeyboardShowParam param;
    param.text = text;
    param.placeholder = placeholder;
    // An unknown type falls back to 0, so 9 becomes 0 and the strip can be hidden.
    param.keyboardType = type >= 0 && type <= 7 ? type : 0;
    param.autocorrectionType = autocorrection ? 0 : 1;
    param.keyboardAppearance = alert ? 1 : 0;
    param.multiline = multiline;
    param.secure = secure;
    KeyboardDelegate::Instance()->show(param);
}

void DarevKeyboardHide()
{
    if (KeyboardDelegate* keyboard = KeyboardDelegate::InstanceIfExists())
        keyboard->hide();
}

void DarevKeyboardSetText(const char* text)
{
    // Creates the keyboard if needed, and a null text clears the input.
    KeyboardDelegate::Instance()->setText(text != nullptr ? text : "");
}

void DarevKeyboardGetText(std::string& text)
{
    text = KeyboardDelegate::Instance()->getText();
}

bool DarevKeyboardIsActive()
{
    // The state queries don't create a keyboard; without one they answer false.
    const KeyboardDelegate* keyboard = KeyboardDelegate::InstanceIfExists();
    return keyboard != nullptr && keyboard->active();
}

bool DarevKeyboardIsDone()
{
    const KeyboardDelegate* keyboard = KeyboardDelegate::InstanceIfExists();
    return keyboard != nullptr && keyboard->done();
}

bool DarevKeyboardWasCanceled()
{
    const KeyboardDelegate* keyboard = KeyboardDelegate::InstanceIfExists();
    return keyboard != nullptr && keyboard->canceled();
}

void DarevKeyboardSetInputHidden(bool hidden)
{
    // The request is stored even with no keyboard: show() reads it for the next session, and an
    // active keyboard applies it at once.
    keyboard_delegate::gHideInputRequested = hidden;
    keyboard_delegate::gHideInputChanged = true;
    KeyboardDelegate* keyboard = KeyboardDelegate::InstanceIfExists();
    if (keyboard != nullptr && keyboard->active())
        keyboard->updateInputHidden();
}

// Fills the eight keyboard entries and leaves the other callbacks as they are.
void InstallKeyboardCallbacks(DarevHostCallbacks& callbacks)
{
    callbacks.DarevKeyboardShow = DarevKeyboardShow;
    callbacks.DarevKeyboardHide = DarevKeyboardHide;
    callbacks.DarevKeyboardSetText = DarevKeyboardSetText;
    callbacks.DarevKeyboardGetText = DarevKeyboardGetText;
    callbacks.DarevKeyboardIsActive = DarevKeyboardIsActive;
    callbacks.DarevKeyboardIsDone = DarevKeyboardIsDone;
    callbacks.DarevKeyboardWasCanceled = DarevKeyboardWasCanceled;
    callbacks.DarevKeyboardSetInputHidden = DarevKeyboardSetInputHidden;
}
