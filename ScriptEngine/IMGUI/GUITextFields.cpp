// Text and password fields of GUI over the on-screen keyboard: a press opens the keyboard with
// the field's text, repaints show the keyboard's text, and the repaint in which it is done
// reports the change. A password reaches only the keyboard (in secure mode) and the caller; the
// field's editor holds its mask.
#include <string>

#include "ScriptEngine/IMGUI/Event.h"
#include "ScriptEngine/IMGUI/GUI.h"
#include "ScriptEngine/IMGUI/GUISkin.h"
#include "ScriptEngine/IMGUI/TextEditor.h"

namespace RevazErevav
{
namespace
{
// Gives one mask character per UTF-16 unit, so "abc" with '*' becomes "***". Null text gives an
// empty string.
ScriptString* Mask(ScriptString* text, char16_t maskChar)
{
    const int32_t length = text != nullptr ? ScriptRuntime::StringLength(text) : 0;
    const std::u16string units(static_cast<size_t>(length), maskChar);
    return ScriptRuntime::StringNewUTF16(units.data(), length);
}

// A negative limit means no limit. "abcdef" with a limit of 4 gives a new string "abcd"; text that
// already fits is returned as the same object.
ScriptString* CutTo(ScriptString* text, int32_t maxLength)
{
    if (text == nullptr || maxLength < 0 || ScriptRuntime::StringLength(text) <= maxLength)
        return text;
    return ScriptRuntime::StringNewUTF16(ScriptRuntime::StringChars(text), maxLength);
}

// A secure field's editor forgets what it held once its keyboard is gone.
void DropKeyboard(TextEditor* editor)
{
    editor->keyboardOnScreen = nullptr;
    if (editor->isPasswordField)
    {
        editor->content->set_text(ScriptRuntime::StringNewUTF8(""));
        editor->oldText = nullptr;
    }
}
} // namespace

// Passes -1 for no length limit and null for no secret. The content's text is returned whether or
// not a change was flagged, so text typed on the keyboard reaches the caller at each repaint.
ScriptString* GUI::TextField(Rect position, ScriptString* text)
{
    GUIContent* content = GUIContent::Temp(text);
    const int32_t id = GUIUtility::GetControlID(FocusType::Keyboard, position);
    DoTextField(position, id, content, false, -1, CheckedSkin()->get_textField(), nullptr, 0);
    return content->get_text();
}

ScriptString* GUI::PasswordField(Rect position, ScriptString* password, char16_t maskChar, int32_t maxLength,
                                 GUIStyle* style)
{
    GUIContent* content = GUIContent::Temp(PasswordFieldGetStrToShow(password, maskChar));
    const bool old = get_changed();
    // Cleared so that the flag tells about this field alone; the earlier value is merged back
    // below.
    set_changed(false);
    DoTextField(position, GUIUtility::GetControlID(FocusType::Keyboard), content, false, maxLength, style, password,
                maskChar);
    // During a press or repaint the content starts out as the mask. Without a change the original
    // password is returned, or the caller would store "***" as the password.
    ScriptString* result = get_changed() ? content->get_text() : password;
    set_changed(old || get_changed());
    return result;
}

// Masks for the two events listed; other events get the password itself, and DoTextField masks it
// before it reaches the editor.
ScriptString* GUI::PasswordFieldGetStrToShow(ScriptString* password, char16_t maskChar)
{
    const EventType type = Event::get_current()->get_type();
    if (type == EventType::Repaint || type == EventType::MouseDown)
        return Mask(password, maskChar);
    return password;
}

void GUI::DoTextField(Rect position, int32_t id, GUIContent* content, bool multiline, int32_t maxLength,
                      GUIStyle* style, ScriptString* secureText, char16_t maskChar)
{
    // The limit is applied first, so the editor and the keyboard start from the shortened text.
    content->set_text(CutTo(content->get_text(), maxLength));
    GUIUtility::CheckOnGUI();
    auto* editor = GUIStateObjects::Get<TextEditor>(id);
    const bool secure = secureText != nullptr;
    editor->isPasswordField = secure;
    // Masking text that is already a mask gives the same string, so it does not matter which form
    // the content arrived in.
    editor->content->set_text(secure ? Mask(content->get_text(), maskChar) : content->get_text());
    editor->SaveBackup();
    editor->position = position;
    editor->style = style;
    editor->multiline = multiline;
    editor->controlID = id;
    // Comes after the new text has been set, since the old cursor positions may lie beyond its
    // end.
    editor->ClampPos();
    if (GUIUtility::get_keyboardControl() == id && Event::get_current()->get_type() != EventType::Layout)
        editor->UpdateScrollOffsetIfNeeded();
    HandleTextFieldEventForTouchscreen(position, id, content, multiline, maxLength, style, secureText, maskChar, editor);
}

void GUI::HandleTextFieldEventForTouchscreen(Rect position, int32_t id, GUIContent* content, bool multiline,
                                             int32_t maxLength, GUIStyle* style, ScriptString* secureText,
                                             char16_t maskChar, TextEditor* editor)
{
    Event* current = Event::get_current();
    switch (current->get_type())
    {
    case EventType::MouseDown:
        if (!position.Contains(current->get_mousePosition()))
            return;
        GUIUtility::set_hotControl(id);
        // -1 means no field has been pressed yet. The previous field must lose its keyboard before
        // hotTextField is overwritten, because that ID is the way to find its editor.
        if (hotTextField != -1 && hotTextField != id)
            DropKeyboard(GUIStateObjects::Get<TextEditor>(hotTextField));
        hotTextField = id;
        if (GUIUtility::get_keyboardControl() != id)
            GUIUtility::set_keyboardControl(id);
        // The keyboard gets the real password, not the content, which holds the mask during a
        // press.
        editor->keyboardOnScreen =
            TouchScreenKeyboard::Open(secureText != nullptr ? secureText : content->get_text(),
                                      TouchScreenKeyboardType::Default, true, multiline, secureText != nullptr);
        current->Use();
        return;
    case EventType::Repaint:
    {
        if (TouchScreenKeyboard* keyboard = editor->keyboardOnScreen)
        {
            // The limit is applied again, as the keyboard is opened without being told of it.
            content->set_text(CutTo(keyboard->get_text(), maxLength));
            if (keyboard->get_done())
            {
                // Safe only after the text has been copied above, because this clears the keyboard
                // reference.
                DropKeyboard(editor);
                set_changed(true);
            }
        }
        // Kept aside so that the mask is shown only for the draw; putting it back afterwards lets
        // the caller receive what was typed.
        ScriptString* text = content->get_text();
        if (secureText != nullptr)
            content->set_text(PasswordFieldGetStrToShow(text, maskChar));
        style->Draw(position, content, id, false);
        content->set_text(text);
        return;
    }
    default:
        return;
    }
}
}
