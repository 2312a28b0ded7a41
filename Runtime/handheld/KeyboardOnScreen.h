// The engine's side of a script keyboard: the request it was made with (type, flags, placeholder),
// shown at once through the host's keyboard functions, which answer for the one keyboard on
// screen. Without the host's functions every query answers "" or false. Main thread.
#pragma once

#include <string>

enum TouchScreenKeyboardType
{
    kKeyboardTypeDefault = 0,
    kKeyboardTypeASCIICapable = 1,
    kKeyboardTypeNumbersAndPunctuation = 2,
    kKeyboardTypeURL = 3,
    kKeyboardTypeNumberPad = 4,
    kKeyboardTypePhonePad = 5,
    kKeyboardTypeNamePhonePad = 6,
    kKeyboardTypeEmailAddress = 7,
};

class KeyboardOnScreen
{
public:
    KeyboardOnScreen(const std::string& text, int keyboardType, bool autocorrection, bool multiline, bool secure,
                     bool alert, const std::string& placeholder);

    std::string GetText() const;
    void SetText(const std::string& text);
    bool IsActive() const;
    // Shows the keyboard again with the stored request and no text, or hides it.
    void SetActive(bool active);
    bool IsDone() const;
    bool WasCanceled() const;

    static void SetInputHidden(bool hidden);
    // The level loader hides the keyboard before a level loads.
    static void Hide();

private:
    void Show(const char* text) const;

    int m_KeyboardType;
    std::string m_Placeholder;
    bool m_Autocorrection;
    bool m_Multiline;
    bool m_Secure;
    bool m_Alert;
};
