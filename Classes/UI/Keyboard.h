// The on-screen keyboard's controller: one for the process, reached through the host functions
// DarevKeyboard*. Because the engine draws the whole screen, it shows its own editing strip above
// the system keyboard: a text field in a tool bar with Done and Cancel (single line), or a text view
// with a Done/Cancel tool bar on top of the keyboard (multi-line). Main thread only.
#pragma once

#include <memory>
#include <string>

#include "Platform/TextInput/TextInput.h"

struct DarevHostCallbacks;

struct KeyboardShowParam
{
    const char* text = nullptr; // null: none
    const char* placeholder = "";
    int keyboardType = 0;       // 0-7
    int autocorrectionType = 0; // 0 default, 1 no
    int keyboardAppearance = 0; // 0 default, 1 alert
    bool multiline = false;
    bool secure = false;
};

class KeyboardDelegate
{
public:
    // Creates the instance at the host's start-up; a fatal assertion when one exists already.
    static void Initialize();
    // The instance, created on first use.
    static KeyboardDelegate* Instance();
    static KeyboardDelegate* InstanceIfExists();
    // The instance goes with the application controller.
    static void ReleaseInstance();
    // Around every interface rotation: the strip is taken down and put back.
    static void StartReorientation();
    static void FinishReorientation();

    KeyboardDelegate();
    ~KeyboardDelegate();
    KeyboardDelegate(const KeyboardDelegate&) = delete;
    KeyboardDelegate& operator=(const KeyboardDelegate&) = delete;

    void show(const KeyboardShowParam& param);
    void hide();
    void showUI();
    void hideUI();
    void systemHideKeyboard();
    void updateInputHidden();
    void positionInput(const TextInputRect& rect, double x, double y);
    TextInputRect queryArea() const;
    std::string getText() const;
    void setText(const std::string& text);
    void shouldHideInput(bool hide);
    bool isInputViewStillEditing() const;

    bool active() const { return _active; }
    bool done() const { return _done; }
    bool canceled() const { return _canceled; }

    bool textFieldShouldReturn();
    void textInputDone();
    void textInputCancel();
    void keyboardDidShow(const KeyboardNotificationInfo* info);
    void keyboardWillHide(const KeyboardNotificationInfo* info);
    void keyboardDidChangeFrame(const KeyboardNotificationInfo* info);

    // The views, for the host and its tests.
    UITextView& textViewForTests() { return *textView; }
    UITextField& textFieldForTests() { return *textField; }
    UIToolbar& fieldToolbarForTests() { return *fieldToolbar; }
    UIToolbar& viewToolbarForTests() { return *viewToolbar; }
    bool inputHidden() const { return _inputHidden; }

private:
    std::unique_ptr<UITextView> textView;
    std::unique_ptr<UITextField> textField;
    TextInputResponder* inputView = nullptr;
    TextInputView* editView = nullptr;
    std::unique_ptr<UIToolbar> viewToolbar;
    std::unique_ptr<UIToolbar> fieldToolbar;
    TextInputRect _area;
    std::string initialText;
    int keyboardType = 0;
    bool multiline = false;
    bool _inputHidden = false;
    bool _active = false;
    bool _done = false;
    bool _canceled = false;
    bool _rotating = false;
};

// Host functions of the engine's keyboard (installed into the host callbacks). A keyboard type
// outside 0-7 is shown as the default keyboard.
void DarevKeyboardShow(int type, bool autocorrection, bool multiline, bool secure, bool alert, const char* text,
                       const char* placeholder);
void DarevKeyboardHide();
void DarevKeyboardSetText(const char* text);
void DarevKeyboardGetText(std::string& text);
bool DarevKeyboardIsActive();
bool DarevKeyboardIsDone();
bool DarevKeyboardWasCanceled();
void DarevKeyboardSetInputHidden(bool hidden);
// Puts the functions above into the host callbacks.
void InstallKeyboardCallbacks(DarevHostCallbacks& callbacks);
