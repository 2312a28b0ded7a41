/*
 * Forwards each keyboard operation to the matching function in the host's callback table, which is
 * read again on every call; a null entry turns the operation into a no-op or a default answer. The
 * object itself keeps only the type, flags and placeholder. Text and status live with the host.
 */
#include "Runtime/handheld/KeyboardOnScreen.h"

#include "Runtime/handheld/HostInterface.h"

KeyboardOnScreen::KeyboardOnScreen(const std::string& text, int keyboardType, bool autocorrection, bool multiline,
                                   bool secure, bool alert, const std::string& placeholder)
    : m_KeyboardType(keyboardType), m_Placeholder(placeholder), m_Autocorrection(autocorrection),
      m_Multiline(multiline), m_Secure(secure), m_Alert(alert)
{
    // The text is passed on here and not stored, so a later SetActive(true) cannot repeat it.
    Show(text.c_str());
}

void KeyboardOnScreen::Show(const char* text) const
{
    if (const auto show = GetDarevHostCallbacks().DarevKeyboardShow)
        show(m_KeyboardType, m_Autocorrection, m_Multiline, m_Secure, m_Alert, text, m_Placeholder.c_str());
}

std::string KeyboardOnScreen::GetText() const
{
    // The host's function fills this string in place; without one it stays empty.
    std::string text;
    if (const auto getText = GetDarevHostCallbacks().DarevKeyboardGetText)
        getText(text);
    return text;
}

void KeyboardOnScreen::SetText(const std::string& text)
{
    if (const auto setText = GetDarevHostCallbacks().DarevKeyboardSetText)
        setText(text.c_str());
}

bool KeyboardOnScreen::IsActive() const
{
    const auto isActive = GetDarevHostCallbacks().DarevKeyboardIsActive;
    return isActive != nullptr && isActive();
}

void KeyboardOnScreen::SetActive(bool active)
{
    // Null, unlike "", tells the host function that this request carries no text.
    if (active)
        Show(nullptr);
    else
        Hide();
}

bool KeyboardOnScreen::IsDone() const
{
    const auto isDone = GetDarevHostCallbacks().DarevKeyboardIsDone;
    return isDone != nullptr && isDone();
}

bool KeyboardOnScreen::WasCanceled() const
{
    const auto wasCanceled = GetDarevHostCallbacks().DarevKeyboardWasCanceled;
    return wasCanceled != nullptr && wasCanceled();
}

void KeyboardOnScreen::SetInputHidden(bool hidden)
{
    if (const auto setInputHidden = GetDarevHostCallbacks().DarevKeyboardSetInputHidden)
        setInputHidden(hidden);
}

void KeyboardOnScreen::Hide()
{
    if (const auto hide = GetDarevHostCallbacks().DarevKeyboardHide)
        hide();
}
