/*
 * Edits a line or block of text shown by a separate label, and draws the caret or the selection
 * highlight as a mesh of its own. Selecting, clicking or submitting only raises a flag; LateUpdate
 * then starts the editing. Key events afterwards go from OnUpdateSelected through KeyPressed to
 * Append, Insert and Delete, while on platforms with an on-screen keyboard LateUpdate copies that
 * keyboard's text. UpdateLabel lays out the full text, picks the window from m_DrawStart to
 * m_DrawEnd that holds the caret, and gives the label that part alone, so caret positions count in
 * the full text and the label's own indices from m_DrawStart. DeactivateInputField ends the
 * editing and raises the end-edit event. The tables at the end register enums, fields and methods
 * with the script runtime.
 */
#include "ScriptEngine/UI/InputField.h"

#include <algorithm>
#include <cmath>

#include "ScriptEngine/Application.h"
#include "ScriptEngine/Attributes.h"
#include "ScriptEngine/EventSystems/EventSystem.h"
#include "ScriptEngine/Font.h"
#include "ScriptEngine/IMGUI/TextEditor.h"
#include "ScriptEngine/Input.h"
#include "ScriptEngine/Mathf.h"
#include "ScriptEngine/Screen.h"
#include "ScriptEngine/Time.h"
#include "ScriptEngine/TypedLookups.h"
#include "ScriptEngine/UI/LayoutRebuilder.h"
#include "ScriptEngine/UI/Text.h"
#include "ScriptEngine/UI/UIText.h"
#include "ScriptEngine/YieldInstructions.h"

namespace RevazErevav::UI
{
namespace
{
// The ends of a word for the Ctrl jumps. Tabs and line breaks are not among them, so a jump runs
// past those.
constexpr char16_t kSeparators[] = {u' ', u'.', u','};

// Gives a copy that can be edited freely. Null becomes the empty string, and the length comes from
// the runtime rather than from a terminator, so a zero character inside the text is kept.
std::u16string ToU16(ScriptString* text)
{
    if (text == nullptr)
        return std::u16string();
    return std::u16string(ScriptRuntime::StringChars(text), static_cast<std::size_t>(ScriptRuntime::StringLength(text)));
}

// Sizes are UTF-16 units throughout: a character stored as a surrogate pair takes two caret
// positions and counts twice against the character limit.
ScriptString* FromU16(const std::u16string& text)
{
    return ScriptRuntime::StringNewUTF16(text.data(), static_cast<int32_t>(text.size()));
}

bool IsSeparator(char16_t c)
{
    return std::find(std::begin(kSeparators), std::end(kSeparators), c) != std::end(kSeparators);
}

// Letters of the Latin alphabets (ASCII and Latin-1), with their cases: the base library here
// carries no Unicode character tables.
bool IsUpperLetter(char16_t c)
{
    // 0xD7 is the multiplication sign, which sits in the middle of the Latin-1 capitals.
    return (c >= u'A' && c <= u'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7);
}

bool IsLowerLetter(char16_t c)
{
    // 0xF7 is the division sign. 0xDF and 0xFF are lower-case letters too, though Latin-1 has no
    // capital for either.
    return (c >= u'a' && c <= u'z') || (c >= 0xDF && c <= 0xFF && c != 0xF7);
}

char16_t ToUpperLetter(char16_t c)
{
    if (c >= u'a' && c <= u'z')
        return static_cast<char16_t>(c - 32);
    // Capitals lie 32 below their small letters, so 0xE9 becomes 0xC9. The range is narrower than
    // in IsLowerLetter: 0xDF and 0xFF have no partner 32 below and come back unchanged.
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7)
        return static_cast<char16_t>(c - 32);
    return c;
}

char16_t ToLowerLetter(char16_t c)
{
    if (c >= u'A' && c <= u'Z')
        return static_cast<char16_t>(c + 32);
    // The mirror of ToUpperLetter: 0xC9 becomes 0xE9, and the sign at 0xD7 stays as it is.
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7)
        return static_cast<char16_t>(c + 32);
    return c;
}

bool SameVector(Vector2 a, Vector2 b)
{
    return a == b;
}

bool SameVector3(Vector3 a, Vector3 b)
{
    return a == b;
}
}

// The text members start as empty strings, not null. The single Event made here is refilled by
// every pop in OnUpdateSelected, so what it holds is good only until the next pop.
InputField::InputField()
    : m_EndEdit(ScriptNew<SubmitEvent>()), m_OnValueChange(ScriptNew<OnChangeEvent>()),
      m_SelectionColor(168 / 255.0f, 206 / 255.0f, 255 / 255.0f, 192 / 255.0f), m_Text(ScriptRuntime::StringNewUTF8("")),
      m_Vbo(ScriptNew<VertexList>()), m_OriginalText(ScriptRuntime::StringNewUTF8("")), m_ProcessingEvent(ScriptNew<Event>())
{
}

// Nonzero while an input method is composing text that is not yet part of the field. The public
// caret setters and KeyPressed depend on it; a null composition counts as none.
int32_t InputField::CompositionLength()
{
    ScriptString* composition = Input::get_compositionString();
    return composition != nullptr ? ScriptRuntime::StringLength(composition) : 0;
}

// Reads the field's own copy. Unlike get_text it does not answer from the on-screen keyboard,
// which is what lets LateUpdate tell the two apart.
std::u16string InputField::Text16()
{
    return ToU16(m_Text);
}

// Only stores the text: no event, no label update and no clamping of the caret. Callers do those
// afterwards, in that knowledge.
void InputField::SetText16(const std::u16string& text)
{
    m_Text = FromU16(text);
}

// The keyboard is shared by every field; the focused one owns it (activating another field
// deselects this one first). Only the owner reads its text from it or gives it a text, so a
// script setting another field's text while this one is edited leaves this editing alone.
bool InputField::OwnsKeyboard()
{
    return m_AllowInput && m_Keyboard != nullptr;
}

// While this field owns an active on-screen keyboard, the answer is the keyboard's text, which may
// be ahead of m_Text and not yet validated until LateUpdate copies it. Otherwise m_Text is given,
// with the empty string in place of null.
ScriptString* InputField::get_text()
{
    if (OwnsKeyboard() && m_Keyboard->get_active() && PlatformHasKeyboard())
        return m_Keyboard->get_text();
    return m_Text != nullptr ? m_Text : ScriptRuntime::StringNewUTF8("");
}

// Takes the text as given, without validation or character limit, and raises the value-changed
// event just as typing does. Setting the text already shown does nothing, which keeps a listener
// that writes the same text back from looping.
void InputField::set_text(ScriptString* value)
{
    // A null text is the empty text.
    const std::u16string newText = ToU16(value);
    if (ToU16(get_text()) == newText)
        return;
    SetText16(newText);
    // The keyboard must have the new text before the event below, since get_text may answer from
    // the keyboard and the listeners would be told the old one.
    if (OwnsKeyboard())
        m_Keyboard->set_text(m_Text);
    // Both ends of the selection stay inside the new text.
    const int32_t length = static_cast<int32_t>(newText.size());
    // With the anchor at 8 and the focus at 3, a new text of length 5 leaves them at 5 and 3.
    // Positions that still fit are not moved.
    if (m_CaretPosition > length || m_CaretSelectPosition > length)
    {
        m_CaretPosition = std::min(m_CaretPosition, length);
        m_CaretSelectPosition = std::min(m_CaretSelectPosition, length);
    }
    SendOnValueChangedAndUpdateLabel();
}

// The stored option counts on the three platforms tested here; everywhere else the answer is true.
// UpdateGeometry draws no caret or highlight when this is false.
bool InputField::get_shouldHideMobileInput()
{
    const int32_t platform = static_cast<int32_t>(Application::get_platform());
    if (platform == 8 || platform == 11 || platform == 22)
        return m_HideMobileInput;
    return true;
}

// A blink already running reads the rate at each step, so the call matters mostly when the rate
// rises from zero and no blink is running. A field that is not being edited just keeps the value.
void InputField::set_caretBlinkRate(float value)
{
    if (SetPropertyUtility::SetStruct(m_CaretBlinkRate, value) && m_AllowInput)
        SetCaretActive();
}

// The highlight picks the colour up the next time its geometry is filled.
void InputField::set_selectionColor(Color value)
{
    SetPropertyUtility::SetColor(m_SelectionColor, value);
}

// A content type is a preset: taking a new one overwrites the input type, keyboard type and
// validation, and for most types the line type, unless it is Custom.
void InputField::set_contentType(ContentType value)
{
    if (SetPropertyUtility::SetStruct(m_ContentType, value))
        EnforceContentType();
}

void InputField::set_lineType(LineType value)
{
    // Standard and Autocorrected leave the line type open, so they survive this change. The other
    // presets fix a single line, and a different line type makes the field Custom.
    if (SetPropertyUtility::SetStruct(m_LineType, value))
        SetToCustomIfContentTypeIsNot({ContentType::Standard, ContentType::Autocorrected});
}

// Setting by hand a value that a preset decides breaks the preset, so the field becomes Custom.
// The same holds for the keyboard type and the validation.
void InputField::set_inputType(InputType value)
{
    if (SetPropertyUtility::SetStruct(m_InputType, value))
        SetToCustom();
}

void InputField::set_keyboardType(TouchScreenKeyboardType value)
{
    if (SetPropertyUtility::SetStruct(m_KeyboardType, value))
        SetToCustom();
}

void InputField::set_characterValidation(CharacterValidation value)
{
    if (SetPropertyUtility::SetStruct(m_CharacterValidation, value))
        SetToCustom();
}

// Moves both ends to one place, which clears the selection. Does nothing while text is being
// composed, because both setters below refuse then.
void InputField::set_caretPosition(int32_t value)
{
    set_selectionAnchorPosition(value);
    set_selectionFocusPosition(value);
}

void InputField::set_selectionAnchorPosition(int32_t value)
{
    // UpdateLabel shows the composed text at m_CaretPosition, so moving the anchor now would make
    // that text jump.
    if (CompositionLength() != 0)
        return;
    m_CaretPosition = value;
    ClampPos(m_CaretPosition);
}

void InputField::set_selectionFocusPosition(int32_t value)
{
    if (CompositionLength() != 0)
        return;
    m_CaretSelectPosition = value;
    ClampPos(m_CaretSelectPosition);
}

// The setter for the editing code: it skips the composition check of the public ones but still
// clamps. Neither redraws the label; callers see to that.
void InputField::set_caretPositionInternal(int32_t value)
{
    m_CaretPosition = value;
    ClampPos(m_CaretPosition);
}

void InputField::set_caretSelectPositionInternal(int32_t value)
{
    m_CaretSelectPosition = value;
    ClampPos(m_CaretSelectPosition);
}

// Valid positions run from 0 to the length inclusive, the last being the place after the final
// character. For a text of length 5, -1 becomes 0, 9 becomes 5 and 5 stays. The length is that of
// get_text, so the text must be stored before a position in it is set.
void InputField::ClampPos(int32_t& pos)
{
    const int32_t length = ScriptRuntime::StringLength(get_text());
    if (pos < 0)
        pos = 0;
    else if (pos > length)
        pos = length;
}

// Made on first use. This generator holds the layout of the full text, while the label's own
// generator knows just the visible window; indices of the two must not be mixed without
// m_DrawStart.
TextGenerator* InputField::get_cachedInputTextGenerator()
{
    if (m_InputTextCache == nullptr)
        m_InputTextCache = ScriptNew<TextGenerator>();
    return m_InputTextCache;
}

// Pastes into a new, empty TextEditor and reads back what arrived, so the clipboard is reached
// without touching the field's text.
ScriptString* InputField::get_clipboard()
{
    auto* editor = ScriptNew<TextEditor>();
    editor->Paste();
    return editor->content->get_text();
}

void InputField::set_clipboard(ScriptString* value)
{
    auto* editor = ScriptNew<TextEditor>();
    editor->content = ScriptNew<GUIContent>(value);
    // Copy takes the editor's selection, so OnFocus, which selects the content, has to come before
    // it.
    editor->OnFocus();
    editor->Copy();
}

// Writes the members directly rather than through the setters: those call SetToCustom and would
// turn the field Custom halfway through its own preset.
void InputField::EnforceContentType()
{
    switch (m_ContentType)
    {
    // Standard and Autocorrected say nothing of the line type, so whatever was chosen before
    // stays.
    case ContentType::Standard:
        m_InputType = InputType::Standard;
        m_KeyboardType = TouchScreenKeyboardType::Default;
        m_CharacterValidation = CharacterValidation::None;
        return;
    case ContentType::Autocorrected:
        m_InputType = InputType::AutoCorrect;
        m_KeyboardType = TouchScreenKeyboardType::Default;
        m_CharacterValidation = CharacterValidation::None;
        return;
    case ContentType::IntegerNumber:
        m_LineType = LineType::SingleLine;
        m_InputType = InputType::Standard;
        m_KeyboardType = TouchScreenKeyboardType::NumberPad;
        m_CharacterValidation = CharacterValidation::Integer;
        return;
    case ContentType::DecimalNumber:
        m_LineType = LineType::SingleLine;
        m_InputType = InputType::Standard;
        m_KeyboardType = TouchScreenKeyboardType::NumbersAndPunctuation;
        m_CharacterValidation = CharacterValidation::Decimal;
        return;
    case ContentType::Alphanumeric:
        m_LineType = LineType::SingleLine;
        m_InputType = InputType::Standard;
        m_KeyboardType = TouchScreenKeyboardType::ASCIICapable;
        m_CharacterValidation = CharacterValidation::Alphanumeric;
        return;
    case ContentType::Name:
        m_LineType = LineType::SingleLine;
        m_InputType = InputType::Standard;
        m_KeyboardType = TouchScreenKeyboardType::Default;
        m_CharacterValidation = CharacterValidation::Name;
        return;
    case ContentType::EmailAddress:
        m_LineType = LineType::SingleLine;
        m_InputType = InputType::Standard;
        m_KeyboardType = TouchScreenKeyboardType::EmailAddress;
        m_CharacterValidation = CharacterValidation::EmailAddress;
        return;
    case ContentType::Password:
        m_LineType = LineType::SingleLine;
        m_InputType = InputType::Password;
        m_KeyboardType = TouchScreenKeyboardType::Default;
        m_CharacterValidation = CharacterValidation::None;
        return;
    // Masks like a password but validates as an integer, so a leading minus is accepted along with
    // the digits.
    case ContentType::Pin:
        m_LineType = LineType::SingleLine;
        m_InputType = InputType::Password;
        m_KeyboardType = TouchScreenKeyboardType::NumberPad;
        m_CharacterValidation = CharacterValidation::Integer;
        return;
    // Custom keeps the current settings, so switching to it from a preset starts with that
    // preset's values.
    case ContentType::Custom:
        return;
    }
}

// Keeps the content type when it is one of those the changed setting does not contradict, and
// falls back to Custom otherwise.
void InputField::SetToCustomIfContentTypeIsNot(std::initializer_list<ContentType> allowed)
{
    if (m_ContentType == ContentType::Custom)
        return;
    for (ContentType type : allowed)
    {
        if (m_ContentType == type)
            return;
    }
    set_contentType(ContentType::Custom);
}

void InputField::SetToCustom()
{
    if (m_ContentType != ContentType::Custom)
        set_contentType(ContentType::Custom);
}

void InputField::OnEnable()
{
    Selectable::OnEnable();
    // The length is read just below and the label is filled from this text, so null is replaced
    // first.
    if (m_Text == nullptr)
        m_Text = ScriptRuntime::StringNewUTF8("");
    m_DrawStart = 0;
    m_DrawEnd = ScriptRuntime::StringLength(m_Text);
    if (m_TextComponent)
    {
        // The two delegates are made once and kept, because OnDisable has to unregister the very
        // objects that were registered here.
        if (m_MarkDirtyCallback == nullptr)
        {
            m_MarkDirtyCallback =
                ScriptDelegateCreate<Graphic::DirtyCallback>(this, FindScriptMethod<InputField>("MarkGeometryAsDirty"));
            m_UpdateLabelCallback =
                ScriptDelegateCreate<Graphic::DirtyCallback>(this, FindScriptMethod<InputField>("UpdateLabel"));
        }
        m_TextComponent->RegisterDirtyVerticesCallback(m_MarkDirtyCallback);
        // Any change that dirties the label's vertices, such as a new font size, now runs
        // UpdateLabel again, since the window of text that fits may have changed.
        m_TextComponent->RegisterDirtyVerticesCallback(m_UpdateLabelCallback);
        UpdateLabel();
    }
}

void InputField::OnDisable()
{
    // SetCaretActive starts a blink only when this handle is null, so a handle left behind would
    // leave the caret without blinking after the next enable.
    m_BlinkCoroutine = nullptr;
    // Deactivating the game object stops the coroutines without their last step: a drag-scroll's
    // handle left behind would keep every later drag outside the label from scrolling. The drag
    // ends too, so one a plain disable left running stops at its next step.
    m_DragCoroutine = nullptr;
    m_UpdateDrag = false;
    // Runs while the label callbacks and the renderer still exist: it can put back the old text,
    // and it raises the end-edit event.
    DeactivateInputField();
    if (m_TextComponent && m_MarkDirtyCallback != nullptr)
    {
        m_TextComponent->UnregisterDirtyVerticesCallback(m_MarkDirtyCallback);
        m_TextComponent->UnregisterDirtyVerticesCallback(m_UpdateLabelCallback);
    }
    // Comes after the deactivation, which has just registered this element for a rebuild.
    CanvasUpdateRegistry::UnRegisterCanvasElementForRebuild(this);
    // The caret's renderer sits on a separate object under the label's parent, so disabling this
    // component alone would leave its last mesh on screen.
    if (m_CachedInputRenderer)
        m_CachedInputRenderer->SetVertices(static_cast<ScriptArrayOf<UIVertex>*>(nullptr), 0);
    Selectable::OnDisable();
}

// Only asks for the editing to start; LateUpdate does it. This is also reached from OnSelect, in
// the middle of a selection change, while the activation may itself have to select the field.
void InputField::ActivateInputField()
{
    // Without a label and a font there is nothing to lay out, and a field that is inactive or not
    // interactable takes no input. The request is dropped, not kept for later.
    if (!m_TextComponent || !Object::op_Implicit(m_TextComponent->get_font()) || !IsActive() || !IsInteractable())
        return;
    // The field is still being edited but its keyboard was closed: the same keyboard is shown
    // again with the field's text. LateUpdate then drops the flag, as the field is focused.
    if (get_isFocused() && m_Keyboard != nullptr && !m_Keyboard->get_active())
    {
        m_Keyboard->set_active(true);
        m_Keyboard->set_text(m_Text);
    }
    m_ShouldActivateNextUpdate = true;
}

// Turns editing on. Called from LateUpdate alone, for a field that is not yet focused.
void InputField::ActivateInputFieldInternal()
{
    EventSystems::EventSystem* current = EventSystems::EventSystem::get_current();
    // Selecting this object deselects the previous one, and a field that was being edited there
    // closes the shared keyboard. That has to happen before the keyboard is opened below, or the
    // other field would close the new one.
    if (Object::op_Implicit(current) && !Object::op_Equality(current->get_currentSelectedGameObject(), get_gameObject()))
        current->SetSelectedGameObject(get_gameObject());
    if (PlatformHasKeyboard())
    {
        // Set before Open, so the keyboard comes up with the right choice.
        if (Input::get_touchSupported())
            TouchScreenKeyboard::set_hideInput(get_shouldHideMobileInput());
        // A password is opened without autocorrection and with the secure flag; the other types
        // ask for autocorrection only when the input type is AutoCorrect.
        m_Keyboard = m_InputType == InputType::Password
                         ? TouchScreenKeyboard::Open(m_Text, m_KeyboardType, false, get_multiLine(), true)
                         : TouchScreenKeyboard::Open(m_Text, m_KeyboardType, m_InputType == InputType::AutoCorrect,
                                                     get_multiLine());
    }
    else
    {
        // Typing goes straight into the field here, so the input method is switched on for as long
        // as the editing lasts; DeactivateInputField sets it back to Auto.
        Input::set_imeCompositionMode(IMECompositionMode::On);
        OnFocus();
    }
    // Must precede the calls below: SetCaretVisible returns at once without it, and UpdateLabel
    // would reset the visible window.
    m_AllowInput = true;
    // The text to put back if the editing is cancelled.
    m_OriginalText = get_text();
    m_WasCanceled = false;
    SetCaretVisible();
    UpdateLabel();
}

// Ends the editing once: later calls return at the first test, so a finishing key followed by a
// deselect raises one end-edit event, not two.
void InputField::DeactivateInputField()
{
    if (!m_AllowInput)
        return;
    m_HasDoneFocusTransition = false;
    // Cleared before anything that runs listeners. A listener that deactivates the field again
    // gets nowhere, and get_text answers from m_Text, not from the keyboard about to close.
    m_AllowInput = false;
    if (m_TextComponent && IsInteractable())
    {
        // Goes through set_text, so listeners are told of the change back if the text had been
        // edited.
        if (m_WasCanceled)
            set_text(m_OriginalText);
        if (m_Keyboard != nullptr)
        {
            m_Keyboard->set_active(false);
            m_Keyboard = nullptr;
        }
        m_CaretPosition = 0;
        m_CaretSelectPosition = 0;
        // Comes after the old text is restored, the keyboard is released and the caret is reset,
        // so listeners see the finished state. A cancelled edit raises the event as well, with the
        // original text.
        SendOnSubmit();
        Input::set_imeCompositionMode(IMECompositionMode::Auto);
    }
    // With the focus gone OnFillVBO adds no vertices, so this rebuild removes the caret or
    // highlight.
    MarkGeometryAsDirty();
}

void InputField::OnSelect(EventSystems::BaseEventData* eventData)
{
    Selectable::OnSelect(eventData);
    ActivateInputField();
}

// A finishing key ends the editing but leaves the object selected, so no new OnSelect would come;
// the click asks for the editing to start again.
void InputField::OnPointerClick(EventSystems::PointerEventData* eventData)
{
    if (eventData->button != EventSystems::PointerInputButton::Left)
        return;
    ActivateInputField();
}

// LateUpdate also calls this directly, with null, to end the editing when the on-screen keyboard
// closes. That does not change what the event system has selected.
void InputField::OnDeselect(EventSystems::BaseEventData* eventData)
{
    DeactivateInputField();
    Selectable::OnDeselect(eventData);
}

// Lets a field that is selected but not edited, as after keyboard navigation, start editing on the
// submit action.
void InputField::OnSubmit(EventSystems::BaseEventData*)
{
    if (!IsActive() || !IsInteractable())
        return;
    if (!get_isFocused())
        m_ShouldActivateNextUpdate = true;
}

// The first press is shown as Pressed. From then on every requested state is replaced by
// Highlighted, so the field keeps its focused look until DeactivateInputField clears the flag.
void InputField::DoStateTransition(SelectionState state, bool instant)
{
    if (m_HasDoneFocusTransition)
        state = SelectionState::Highlighted;
    else if (state == SelectionState::Pressed)
        m_HasDoneFocusTransition = true;
    Selectable::DoStateTransition(state, instant);
}

// First serves a pending activation, then keeps the field and the on-screen keyboard in step. It
// runs after the frame's events, so the flag may have been raised at any time before.
void InputField::LateUpdate()
{
    if (m_ShouldActivateNextUpdate)
    {
        if (!get_isFocused())
        {
            ActivateInputFieldInternal();
            // Cleared after the activation, not before: selecting the object in there can call
            // OnSelect, which raises the flag again.
            m_ShouldActivateNextUpdate = false;
            return;
        }
        m_ShouldActivateNextUpdate = false;
    }
    // Editing in place gets its keys through OnUpdateSelected; all that follows concerns the
    // on-screen keyboard.
    if (InPlaceEditing() || !get_isFocused())
        return;
    // The label may have been moved or resized since the caret object was last lined up with it.
    AssignPositioningIfNeeded();
    // The keyboard went away by itself. A cancel is noted before OnDeselect, because the
    // deactivation looks at m_WasCanceled to decide whether to restore the text.
    if (m_Keyboard == nullptr || !m_Keyboard->get_active())
    {
        if (m_Keyboard != nullptr && m_Keyboard->get_wasCanceled())
            m_WasCanceled = true;
        OnDeselect(nullptr);
        return;
    }
    const std::u16string keyboardText = ToU16(m_Keyboard->get_text());
    // Compares with m_Text itself: get_text would give the keyboard's own text here, and no
    // difference would ever show.
    if (Text16() != keyboardText)
    {
        // The keyboard hands over a whole text, not single keys, so it is rebuilt character by
        // character as if typed at the end. With integer validation "1a2" gives "1", then drops
        // "a", then gives "12".
        std::u16string built;
        for (char16_t c : keyboardText)
        {
            // Done before validation, so validators meet one kind of line break only.
            if (c == u'\r' || c == 3)
                c = u'\n';
            if (m_OnValidateInput != nullptr)
            {
                c = m_OnValidateInput->Invoke(FromU16(built), static_cast<int32_t>(built.size()), c);
                // The validator ended the editing (it disabled or deselected the field), and with
                // it the keyboard: the frame's copy ends, the text as it was.
                if (m_Keyboard == nullptr || !get_isFocused())
                    return;
            }
            else if (m_CharacterValidation != CharacterValidation::None)
                c = Validate(FromU16(built), static_cast<int32_t>(built.size()), c);
            // The line break is the submit key here: the text before it is kept on both sides, the
            // rest is ignored and the editing ends.
            if (m_LineType == LineType::MultiLineSubmit && c == u'\n')
            {
                m_Keyboard->set_text(FromU16(built));
                SetText16(built);
                OnDeselect(nullptr);
                return;
            }
            // Zero is how a validator refuses a character.
            if (c != 0)
                built.push_back(c);
        }
        // The cut comes after validation, so refused characters do not use up the limit. Zero or
        // less means no limit.
        if (m_CharacterLimit > 0 && static_cast<int32_t>(built.size()) > m_CharacterLimit)
            built.resize(static_cast<std::size_t>(m_CharacterLimit));
        SetText16(built);
        const int32_t length = static_cast<int32_t>(built.size());
        // Only the text is read from the keyboard, not its caret, so both ends go to the end of
        // the text.
        m_CaretPosition = length;
        m_CaretSelectPosition = length;
        // If filtering changed the text, the keyboard gets the result. Otherwise the two would
        // differ again next frame and the value-changed event would be raised every frame.
        if (built != keyboardText)
            m_Keyboard->set_text(m_Text);
        SendOnValueChangedAndUpdateLabel();
        // A listener of the change may have ended the editing, closing the keyboard.
        if (m_Keyboard == nullptr || !get_isFocused())
            return;
    }
    // Tested after the copy above, so the last characters typed before closing are taken over.
    if (m_Keyboard->get_done())
    {
        if (m_Keyboard->get_wasCanceled())
            m_WasCanceled = true;
        OnDeselect(nullptr);
    }
}

// Handles all events queued for the frame while the field is selected and being edited.
void InputField::OnUpdateSelected(EventSystems::BaseEventData* eventData)
{
    if (!get_isFocused())
        return;
    bool consumedEvent = false;
    while (Event::PopEvent(m_ProcessingEvent))
    {
        // Events other than key presses are taken off the queue and dropped here.
        if (m_ProcessingEvent->get_rawType() != EventType::KeyDown)
            continue;
        consumedEvent = true;
        if (KeyPressed(m_ProcessingEvent) == EditState::Finish)
        {
            DeactivateInputField();
            break;
        }
        // A callback of that key (a value-changed listener, a validator) ended the editing: the
        // text was told as final, so the frame's later keys stay queued, as after a finishing key.
        if (!get_isFocused())
            break;
    }
    // One update for all keys of the frame. MoveLeft, MoveRight and the typed characters rely on
    // it, as they do not refresh the label themselves.
    if (consumedEvent)
        UpdateLabel();
    eventData->Use();
}

// Carries out one key press. Cases that return have used the key; those that break go on to the
// character code below. Finish tells OnUpdateSelected to end the editing.
InputField::EditState InputField::KeyPressed(Event* evt)
{
    const int32_t currentModifiers = static_cast<int32_t>(evt->get_modifiers());
    const int32_t platform = static_cast<int32_t>(Application::get_platform());
    // On these platforms the Command key takes the part that Control has elsewhere.
    const bool isMac = platform == 0 || platform == 1 || platform == 3;
    const bool ctrl = isMac ? (currentModifiers & static_cast<int32_t>(EventModifiers::Command)) != 0
                            : (currentModifiers & static_cast<int32_t>(EventModifiers::Control)) != 0;
    const bool shift = (currentModifiers & static_cast<int32_t>(EventModifiers::Shift)) != 0;
    const bool alt = (currentModifiers & static_cast<int32_t>(EventModifiers::Alt)) != 0;
    // With Alt or Shift also held the shortcut does not apply, and the key goes on to be treated
    // as a character.
    const bool ctrlOnly = ctrl && !alt && !shift;
    switch (static_cast<int32_t>(evt->get_keyCode()))
    {
    case 8:
        Backspace();
        return EditState::Continue;
    case 127:
        ForwardSpace();
        return EditState::Continue;
    case 278:
        MoveTextStart(shift);
        return EditState::Continue;
    case 279:
        MoveTextEnd(shift);
        return EditState::Continue;
    case 97:
        if (ctrlOnly)
        {
            SelectAll();
            return EditState::Continue;
        }
        break;
    case 99:
        if (ctrlOnly)
        {
            // A password field lets nothing out of it.
            if (m_InputType != InputType::Password)
                set_clipboard(FromU16(GetSelectedString()));
            return EditState::Continue;
        }
        break;
    case 118:
        if (ctrlOnly)
        {
            // Goes in character by character, so every pasted character is validated and raises
            // its own value-changed event.
            Append(get_clipboard());
            return EditState::Continue;
        }
        break;
    case 120:
        if (ctrlOnly)
        {
            // In a password field the selection is still deleted, but the clipboard keeps what it
            // had.
            if (m_InputType != InputType::Password)
                set_clipboard(FromU16(GetSelectedString()));
            // Delete raises no event of its own, hence the call after it.
            Delete();
            SendOnValueChangedAndUpdateLabel();
            return EditState::Continue;
        }
        break;
    case 276:
        MoveLeft(shift, ctrl);
        return EditState::Continue;
    case 275:
        MoveRight(shift, ctrl);
        return EditState::Continue;
    case 273:
        MoveUp(shift, true);
        return EditState::Continue;
    case 274:
        MoveDown(shift, true);
        return EditState::Continue;
    case 13:
    case 271:
        // Ends the editing except in the MultiLineNewline type, where the key goes on below and
        // its character is inserted as a line break.
        if (m_LineType != LineType::MultiLineNewline)
            return EditState::Finish;
        break;
    case 27:
        // Makes the deactivation that follows Finish put the original text back.
        m_WasCanceled = true;
        return EditState::Finish;
    default:
        break;
    }
    char16_t c = evt->get_character();
    // A single-line field does not take tabs.
    if (!get_multiLine() && c == u'\t')
        return EditState::Continue;
    if (c == u'\r' || c == 3)
        c = u'\n';
    if (IsValidChar(c))
        Append(c);
    // No character came, but the input method has text in composition: the label is redrawn to
    // show it.
    if (c == 0 && CompositionLength() > 0)
        UpdateLabel();
    return EditState::Continue;
}

// Tab and line break pass without asking the font, which need not have glyphs for them. Any other
// character must exist in the label's font, so the field does not fill with characters that cannot
// be shown.
bool InputField::IsValidChar(char16_t c)
{
    if (c == 127)
        return false;
    if (c == u'\t' || c == u'\n')
        return true;
    return m_TextComponent && Object::op_Implicit(m_TextComponent->get_font()) && m_TextComponent->get_font()->HasCharacter(c);
}

// Used for pasting. Characters below the space are dropped, line breaks and tabs included, so "a",
// a line break and "b" arrive as "ab" even in a multi-line field.
void InputField::Append(ScriptString* input)
{
    if (PlatformHasKeyboard())
        return;
    for (char16_t c : ToU16(input))
    {
        if (c >= u' ')
            Append(c);
    }
}

// Asks the script validator if there is one, and the built-in validation only otherwise. Either
// may replace the character or refuse it with zero. Both see the text with the selection still in
// it, since Insert deletes that later.
void InputField::Append(char16_t input)
{
    if (PlatformHasKeyboard())
        return;
    if (m_OnValidateInput != nullptr)
        input = m_OnValidateInput->Invoke(get_text(), caretPositionInternal(), input);
    else if (m_CharacterValidation != CharacterValidation::None)
        input = Validate(get_text(), caretPositionInternal(), input);
    if (input == 0)
        return;
    Insert(input);
}

void InputField::Insert(char16_t c)
{
    // Remembered now because Delete clears the selection.
    const bool replacing = hasSelection();
    // Deleted before the limit is tested, so replacing works in a full field: with a limit of 5
    // and two of five characters selected, three remain and the new one fits.
    Delete();
    std::u16string text = Text16();
    if (m_CharacterLimit > 0 && static_cast<int32_t>(text.size()) >= m_CharacterLimit)
    {
        // A text longer than the limit (the limit does not cut it) may lose its selection here
        // and still be at the limit: that change is told, though the character is dropped.
        if (replacing)
            SendOnValueChanged();
        return;
    }
    const int32_t at = std::clamp(m_CaretPosition, 0, static_cast<int32_t>(text.size()));
    text.insert(text.begin() + at, c);
    // Stored before the caret moves. The setters clamp to the current text, and with the caret at
    // the end of the old text the step forward would be cut off.
    SetText16(text);
    set_caretSelectPositionInternal(caretPositionInternal() + 1);
    set_caretPositionInternal(caretSelectPositionInternal());
    // The label is left to the caller; OnUpdateSelected refreshes it once after the last key.
    SendOnValueChanged();
}

// Removes the selection and closes it at its lower end. With "hello", anchor 4 and focus 1,
// positions 1 to 3 go, "ho" remains and both ends are at 1. No event is raised: callers do that,
// once, after their own changes.
void InputField::Delete()
{
    if (!hasSelection())
        return;
    std::u16string text = Text16();
    const int32_t length = static_cast<int32_t>(text.size());
    const int32_t anchor = std::clamp(caretPositionInternal(), 0, length);
    const int32_t focus = std::clamp(caretSelectPositionInternal(), 0, length);
    const int32_t from = std::min(anchor, focus);
    const int32_t to = std::max(anchor, focus);
    text.erase(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from));
    SetText16(text);
    // The end with the smaller position is still right after the removal, so the other is moved to
    // it.
    if (caretPositionInternal() < caretSelectPositionInternal())
        set_caretSelectPositionInternal(caretPositionInternal());
    else
        set_caretPositionInternal(caretSelectPositionInternal());
}

// With a selection, removes just that; otherwise the one unit before the caret. At the start of
// the text it returns without an event, as nothing changed.
void InputField::Backspace()
{
    if (hasSelection())
    {
        Delete();
    }
    else
    {
        if (caretPositionInternal() <= 0)
            return;
        std::u16string text = Text16();
        const int32_t at = std::min(caretPositionInternal(), static_cast<int32_t>(text.size()));
        text.erase(static_cast<std::size_t>(at - 1), 1);
        SetText16(text);
        // Uses the clamped position, so a caret that stood past the end of the text lands
        // correctly too.
        set_caretSelectPositionInternal(at - 1);
        set_caretPositionInternal(at - 1);
    }
    SendOnValueChangedAndUpdateLabel();
}

// Deletes after the caret, so the caret itself stays where it is. At the end of the text nothing
// changes and no event is raised.
void InputField::ForwardSpace()
{
    if (hasSelection())
    {
        Delete();
    }
    else
    {
        std::u16string text = Text16();
        if (caretPositionInternal() >= static_cast<int32_t>(text.size()))
            return;
        text.erase(static_cast<std::size_t>(caretPositionInternal()), 1);
        SetText16(text);
    }
    SendOnValueChangedAndUpdateLabel();
}

// Works whichever end comes first: "hello" with anchor 4 and focus 1 gives "ell". The end position
// is exclusive.
std::u16string InputField::GetSelectedString()
{
    if (!hasSelection())
        return std::u16string();
    const std::u16string text = ToU16(get_text());
    const int32_t length = static_cast<int32_t>(text.size());
    const int32_t from = std::clamp(std::min(caretPositionInternal(), caretSelectPositionInternal()), 0, length);
    const int32_t to = std::clamp(std::max(caretPositionInternal(), caretSelectPositionInternal()), 0, length);
    return text.substr(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from));
}

// The focus goes to the start, not the end: UpdateLabel keeps the focus in view, so a long text
// shows its beginning.
void InputField::SelectAll()
{
    set_caretPositionInternal(ScriptRuntime::StringLength(get_text()));
    set_caretSelectPositionInternal(0);
}

// With Shift only the focus moves and the anchor stays, which extends the selection; without it
// both ends meet. All the Move methods follow this rule.
void InputField::MoveTextStart(bool shift)
{
    if (shift)
    {
        set_caretSelectPositionInternal(0);
    }
    else
    {
        set_caretPositionInternal(0);
        set_caretSelectPositionInternal(caretPositionInternal());
    }
    UpdateLabel();
}

void InputField::MoveTextEnd(bool shift)
{
    const int32_t position = ScriptRuntime::StringLength(get_text());
    if (shift)
    {
        set_caretSelectPositionInternal(position);
    }
    else
    {
        set_caretPositionInternal(position);
        set_caretSelectPositionInternal(caretPositionInternal());
    }
    UpdateLabel();
}

// Searches from one place after the focus and stops just behind the next separator. In "ab cd"
// with the focus at 0, the space at 2 gives 3; from 3 no separator is left, so the result is the
// length.
int32_t InputField::FindtNextWordBegin()
{
    const std::u16string text = ToU16(get_text());
    const int32_t length = static_cast<int32_t>(text.size());
    if (caretSelectPositionInternal() + 1 >= length)
        return length;
    for (int32_t i = caretSelectPositionInternal() + 1; i < length; ++i)
    {
        if (IsSeparator(text[static_cast<std::size_t>(i)]))
            return i + 1;
    }
    return length;
}

// Starts two places back so that the separator directly before the current word is skipped;
// otherwise the caret would stay put. In "ab cd", 5 finds the space at 2 and gives 3, and from 3
// the result is 0.
int32_t InputField::FindtPrevWordBegin()
{
    if (caretSelectPositionInternal() - 2 < 0)
        return 0;
    const std::u16string text = ToU16(get_text());
    for (int32_t i = std::min(caretSelectPositionInternal() - 2, static_cast<int32_t>(text.size()) - 1); i >= 0; --i)
    {
        if (IsSeparator(text[static_cast<std::size_t>(i)]))
            return i + 1;
    }
    return 0;
}

void InputField::MoveLeft(bool shift, bool ctrl)
{
    // Without Shift the first press only closes the selection at its left edge and moves no
    // further.
    if (hasSelection() && !shift)
    {
        const int32_t smaller = std::min(caretPositionInternal(), caretSelectPositionInternal());
        set_caretPositionInternal(smaller);
        set_caretSelectPositionInternal(smaller);
        return;
    }
    // At the start this is -1, which the setters clamp to 0.
    const int32_t position = ctrl ? FindtPrevWordBegin() : caretSelectPositionInternal() - 1;
    if (shift)
    {
        set_caretSelectPositionInternal(position);
    }
    else
    {
        set_caretSelectPositionInternal(position);
        set_caretPositionInternal(position);
    }
}

// The mirror of MoveLeft: a selection closes at its right edge, and the setters clamp a step past
// the end of the text.
void InputField::MoveRight(bool shift, bool ctrl)
{
    if (hasSelection() && !shift)
    {
        const int32_t larger = std::max(caretPositionInternal(), caretSelectPositionInternal());
        set_caretPositionInternal(larger);
        set_caretSelectPositionInternal(larger);
        return;
    }
    const int32_t position = ctrl ? FindtNextWordBegin() : caretSelectPositionInternal() + 1;
    if (shift)
    {
        set_caretSelectPositionInternal(position);
    }
    else
    {
        set_caretSelectPositionInternal(position);
        set_caretPositionInternal(position);
    }
}

// Unlike MoveLeft, this closes the selection and then still moves on from there. A single-line
// field has no line above, so the position becomes the start of the text.
void InputField::MoveUp(bool shift, bool goToFirstChar)
{
    if (hasSelection() && !shift)
    {
        const int32_t smaller = std::min(caretPositionInternal(), caretSelectPositionInternal());
        set_caretPositionInternal(smaller);
        set_caretSelectPositionInternal(smaller);
    }
    const int32_t position = get_multiLine() ? LineUpCharacterPosition(caretSelectPositionInternal(), goToFirstChar) : 0;
    if (shift)
    {
        set_caretSelectPositionInternal(position);
    }
    else
    {
        set_caretPositionInternal(position);
        set_caretSelectPositionInternal(position);
    }
}

// Starts from the right edge of a closed selection, and in a single-line field goes to the end of
// the text.
void InputField::MoveDown(bool shift, bool goToLastChar)
{
    if (hasSelection() && !shift)
    {
        const int32_t larger = std::max(caretPositionInternal(), caretSelectPositionInternal());
        set_caretPositionInternal(larger);
        set_caretSelectPositionInternal(larger);
    }
    const int32_t position = get_multiLine() ? LineDownCharacterPosition(caretSelectPositionInternal(), goToLastChar)
                                             : ScriptRuntime::StringLength(get_text());
    if (shift)
    {
        set_caretSelectPositionInternal(position);
    }
    else
    {
        set_caretPositionInternal(position);
        set_caretSelectPositionInternal(position);
    }
}

int32_t InputField::DetermineCharacterLine(int32_t charPos, TextGenerator* generator)
{
    if (!get_multiLine())
        return 0;
    auto* lines = generator->get_lines();
    for (int32_t i = 0; i < generator->get_lineCount() - 1; ++i)
    {
        if ((*lines)[i + 1].startCharIdx > charPos)
            return i;
    }
    return generator->get_lineCount() - 1;
}

// Finds the position on the line above that lies under the same x. It works on the full-text
// layout, so both the argument and the result are positions in the full text.
int32_t InputField::LineUpCharacterPosition(int32_t originalPos, bool goToFirstChar)
{
    TextGenerator* gen = get_cachedInputTextGenerator();
    if (originalPos >= gen->get_characterCountVisible())
        return 0;
    auto* characters = gen->get_characters();
    auto* lines = gen->get_lines();
    const UICharInfo originChar = (*characters)[originalPos];
    const int32_t originLine = DetermineCharacterLine(originalPos, gen);
    // Already on the first line: either go to the start of the text or stay, as the caller asks.
    if (originLine <= 0)
        return goToFirstChar ? 0 : originalPos;
    // The last character of the upper line, taken when all those before it lie left of the wanted
    // x. With line starts 0 and 6 that is 5.
    const int32_t endCharIdx = (*lines)[originLine].startCharIdx - 1;
    for (int32_t i = (*lines)[originLine - 1].startCharIdx; i < endCharIdx; ++i)
    {
        if ((*characters)[i].cursorPos.x >= originChar.cursorPos.x)
            return i;
    }
    return endCharIdx;
}

// The counterpart of LineUpCharacterPosition: it scans the next line from its start for the first
// character at or right of the current x, and gives that line's end if there is none.
int32_t InputField::LineDownCharacterPosition(int32_t originalPos, bool goToLastChar)
{
    TextGenerator* gen = get_cachedInputTextGenerator();
    const int32_t length = ScriptRuntime::StringLength(get_text());
    if (originalPos >= gen->get_characterCountVisible())
        return length;
    auto* characters = gen->get_characters();
    auto* lines = gen->get_lines();
    const UICharInfo originChar = (*characters)[originalPos];
    const int32_t originLine = DetermineCharacterLine(originalPos, gen);
    // On the last line there is nowhere to go down to: the end of the text or the same position,
    // as the caller asks.
    if (originLine + 1 >= gen->get_lineCount())
        return goToLastChar ? length : originalPos;
    const int32_t endCharIdx = GetLineEndPosition(gen, originLine + 1);
    for (int32_t i = (*lines)[originLine + 1].startCharIdx; i < endCharIdx; ++i)
    {
        if ((*characters)[i].cursorPos.x >= originChar.cursorPos.x)
            return i;
    }
    return endCharIdx;
}

int32_t InputField::GetLineStartPosition(TextGenerator* gen, int32_t line)
{
    // Without lines there is no line to clamp to: everything starts at the text's start.
    if (gen->get_lineCount() == 0)
        return 0;
    line = std::clamp(line, 0, gen->get_lineCount() - 1);
    return (*gen->get_lines())[line].startCharIdx;
}

int32_t InputField::GetLineEndPosition(TextGenerator* gen, int32_t line)
{
    line = std::max(line, 0);
    if (line + 1 < gen->get_lineCount())
        return (*gen->get_lines())[line + 1].startCharIdx;
    return gen->get_characterCountVisible();
}

// Returns the character to insert, perhaps with its case changed, or zero to refuse it. The text
// passed in does not contain it yet. Without a validation, or on a disabled component, everything
// passes.
char16_t InputField::Validate(ScriptString* textString, int32_t pos, char16_t ch)
{
    if (m_CharacterValidation == CharacterValidation::None || !get_enabled())
        return ch;
    const std::u16string text = ToU16(textString);
    const int32_t length = static_cast<int32_t>(text.size());
    auto at = [&](int32_t index) -> char16_t {
        if (length == 0)
            return index == pos ? u' ' : u'\n';
        return text[static_cast<std::size_t>(std::clamp(index, 0, length - 1))];
    };
    // The character now at pos, which the new one will stand before; at the end of the text the
    // index is clamped, so it is the last character. An empty text counts as a space followed by a
    // line break, which makes the first letter of a name a capital.
    const char16_t atPos = length == 0 ? u' ' : at(pos);
    const char16_t afterPos = length == 0 ? u'\n' : at(pos + 1);
    switch (m_CharacterValidation)
    {
    case CharacterValidation::Integer:
    case CharacterValidation::Decimal:
        // Nothing may go in front of a minus sign: in "-5" every character typed at position 0 is
        // refused.
        if (pos == 0 && length > 0 && text[0] == u'-')
            return 0;
        if (ch >= u'0' && ch <= u'9')
            return ch;
        if (ch == u'-' && pos == 0)
            return ch;
        // One decimal point per text, and only for Decimal: "1.5" takes no second one.
        if (ch == u'.' && m_CharacterValidation == CharacterValidation::Decimal && text.find(u'.') == std::u16string::npos)
            return ch;
        return 0;
    case CharacterValidation::Alphanumeric:
        if ((ch >= u'A' && ch <= u'Z') || (ch >= u'a' && ch <= u'z') || (ch >= u'0' && ch <= u'9'))
            return ch;
        return 0;
    case CharacterValidation::Name:
        if (IsUpperLetter(ch) || IsLowerLetter(ch))
        {
            // A letter after a space starts a new part of the name: with "john " a typed "s"
            // becomes "S".
            if (IsLowerLetter(ch) && atPos == u' ')
                return ToUpperLetter(ch);
            // Capitals inside a word are lowered, but not after an apostrophe, so "O'" followed by
            // "N" keeps its capital.
            if (IsUpperLetter(ch) && atPos != u' ' && atPos != u'\'')
                return ToLowerLetter(ch);
            return ch;
        }
        if (ch == u'\'')
        {
            // One apostrophe in the whole text, and not next to a space before it or another
            // apostrophe.
            if (atPos != u' ' && atPos != u'\'' && afterPos != u'\'' && text.find(u'\'') == std::u16string::npos)
                return ch;
            return 0;
        }
        if (ch == u' ')
        {
            // Refuses doubled spaces and a space beside an apostrophe. On an empty text atPos
            // counts as a space, so a name cannot begin with one.
            if (atPos != u' ' && atPos != u'\'' && afterPos != u' ' && afterPos != u'\'')
                return ch;
            return 0;
        }
        return 0;
    case CharacterValidation::EmailAddress:
    {
        if ((ch >= u'A' && ch <= u'Z') || (ch >= u'a' && ch <= u'z') || (ch >= u'0' && ch <= u'9'))
            return ch;
        // The text can hold a single at sign, wherever it stands.
        if (ch == u'@' && text.find(u'@') == std::u16string::npos)
            return ch;
        if (std::u16string(kEmailSpecialCharacters).find(ch) != std::u16string::npos)
            return ch;
        if (ch == u'.' && atPos != u'.' && afterPos != u'.')
            return ch;
        return 0;
    }
    // A validation value without a case above refuses every character.
    default:
        return 0;
    }
}

// Listeners run inside this call and may disable or deselect the field, so code that goes on after
// it has to check the focus again, as LateUpdate and OnUpdateSelected do.
void InputField::SendOnValueChanged()
{
    if (m_OnValueChange != nullptr)
        m_OnValueChange->Invoke(get_text());
}

void InputField::SendOnValueChangedAndUpdateLabel()
{
    SendOnValueChanged();
    UpdateLabel();
}

// Hands over m_Text rather than get_text: this is the settled text at the end of the editing,
// whatever the keyboard holds.
void InputField::SendOnSubmit()
{
    if (m_EndEdit != nullptr)
        m_EndEdit->Invoke(m_Text);
}

// Only queues the element; the mesh is filled when the canvas update calls Rebuild.
void InputField::MarkGeometryAsDirty()
{
    CanvasUpdateRegistry::RegisterCanvasElementForGraphicRebuild(this);
}

void InputField::Rebuild(CanvasUpdate update)
{
    // Waits for the last stage, when the label has laid out its new text: the caret is placed from
    // the label's character records.
    if (update == CanvasUpdate::LatePreRender)
        UpdateGeometry();
}

// Recomputes what the label shows from the text, the composition and the caret. It changes neither
// the text nor the selection, and it also runs as a callback whenever the label's vertices are
// dirtied.
void InputField::UpdateLabel()
{
    // Laying out text can make the font rebuild and dirty the label, which would call this method
    // again from within Populate; the flag stops that.
    if (!m_TextComponent || !Object::op_Implicit(m_TextComponent->get_font()) || m_PreventFontCallback)
        return;
    const std::u16string text = ToU16(get_text());
    const std::u16string composition = ToU16(Input::get_compositionString());
    std::u16string fullText;
    if (!composition.empty())
    {
        // Text under composition is shown at the anchor but is not part of m_Text until the input
        // method delivers it as characters.
        const std::size_t anchor = static_cast<std::size_t>(std::clamp(m_CaretPosition, 0, static_cast<int32_t>(text.size())));
        fullText = text.substr(0, anchor) + composition + text.substr(anchor);
    }
    else
    {
        fullText = text;
    }
    // One mask character for each unit, so positions in the masked text and in the real one are
    // the same.
    std::u16string processed = m_InputType == InputType::Password ? std::u16string(fullText.size(), m_AsteriskChar) : fullText;
    // Composed text counts too, so the placeholder goes away before the first character is
    // committed.
    if (m_Placeholder)
        m_Placeholder->set_enabled(fullText.empty());
    // Without editing there is no caret to follow, so the window goes back to the beginning of the
    // text.
    if (!m_AllowInput)
    {
        m_DrawStart = 0;
        m_DrawEnd = static_cast<int32_t>(Text16().size());
    }
    if (!fullText.empty())
    {
        const Vector2 extents = m_TextComponent->get_rectTransform()->get_rect().get_size();
        TextGenerationSettings settings = m_TextComponent->GetGenerationSettings(extents);
        // Characters outside the label's rectangle need records too, or the window could not be
        // scrolled over them.
        settings.generateOutOfBounds = true;
        m_PreventFontCallback = true;
        get_cachedInputTextGenerator()->Populate(FromU16(processed), settings);
        m_PreventFontCallback = false;
        SetDrawRangeToContainCaretPosition(get_cachedInputTextGenerator(), caretSelectPositionInternal(), m_DrawStart,
                                           m_DrawEnd);
        // The window is held within the text before the cut, since substr throws when its start
        // lies past the end.
        const int32_t end = std::min(m_DrawEnd, static_cast<int32_t>(processed.size()));
        const int32_t start = std::clamp(m_DrawStart, 0, end);
        processed = processed.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start));
        // Starts the blink anew, so the caret stays lit while keys keep coming.
        SetCaretVisible();
    }
    // The label gets the window alone, so index 0 in its own generator is m_DrawStart in the full
    // text.
    m_TextComponent->set_text(FromU16(processed));
    MarkGeometryAsDirty();
}

// Moves the window as little as needed to hold the caret. The range passed in is the previous one
// and the start is exclusive of nothing before it: drawStart is the first shown character, drawEnd
// the one after the last. Multi-line text moves by whole lines, single-line text by characters.
void InputField::SetDrawRangeToContainCaretPosition(TextGenerator* gen, int32_t caretPos, int32_t& drawStart,
                                                    int32_t& drawEnd)
{
    const Vector2 extents = gen->get_rectExtents().get_size();
    auto* characters = gen->get_characters();
    const int32_t visible = gen->get_characterCountVisible();
    if (get_multiLine())
    {
        // A text the label has no room for at all (a font larger than the label) lays out no
        // line: nothing of it shows, and there is no line to read heights or starts from.
        if (gen->get_lineCount() == 0)
        {
            drawStart = 0;
            drawEnd = 0;
            return;
        }
        auto* lines = gen->get_lines();
        const int32_t caretLine = DetermineCharacterLine(caretPos, gen);
        int32_t height = static_cast<int32_t>(extents.y);
        if (drawEnd <= caretPos)
        {
            drawEnd = GetLineEndPosition(gen, caretLine);
            for (int32_t i = caretLine; i >= 0 && i < gen->get_lineCount(); --i)
            {
                height -= (*lines)[i].height;
                if (height < 0)
                    break;
                drawStart = GetLineStartPosition(gen, i);
            }
        }
        else
        {
            // A caret above the window pulls the start up to its line; one inside leaves the start
            // alone, so the text does not jump while the caret moves about.
            if (drawStart > caretPos)
                drawStart = GetLineStartPosition(gen, caretLine);
            const int32_t startLine = DetermineCharacterLine(drawStart, gen);
            int32_t endLine = startLine;
            int32_t firstLine = startLine;
            drawEnd = GetLineEndPosition(gen, endLine);
            height -= (*lines)[startLine].height;
            while (true)
            {
                // Fills downwards first. Lines above are added only once the last line is in, so
                // after a deletion near the end the label is filled from earlier text instead of
                // staying partly blank.
                if (endLine < gen->get_lineCount() - 1)
                {
                    ++endLine;
                    if (height < (*lines)[endLine].height)
                        break;
                    drawEnd = GetLineEndPosition(gen, endLine);
                    height -= (*lines)[endLine].height;
                }
                else if (firstLine > 0)
                {
                    --firstLine;
                    if (height < (*lines)[firstLine].height)
                        break;
                    drawStart = GetLineStartPosition(gen, firstLine);
                    height -= (*lines)[firstLine].height;
                }
                else
                {
                    break;
                }
            }
        }
        return;
    }
    float width = extents.x;
    // The caret is before the end: the start is kept, or moved back to the caret, and characters
    // are added to the right while they fit. With a width of 25 and characters of 10 from start 3,
    // the fifth would give -5, so 3 and 4 show.
    if (caretPos < drawEnd)
    {
        if (caretPos < drawStart)
            drawStart = caretPos;
        drawEnd = visible;
        for (int32_t i = drawStart; i < visible; ++i)
        {
            width -= (*characters)[i].charWidth;
            if (width < 0)
            {
                drawEnd = i;
                break;
            }
        }
    }
    else
    {
        // The caret is at or past the end: it becomes the right edge, and the width is used up
        // leftwards. With a width of 25 and characters of 10, a caret at 8 shows 6 and 7. The
        // limit to the visible count keeps the index within the laid-out characters.
        drawEnd = std::min(caretPos, visible);
        // Stays 0 when everything before the caret fits.
        drawStart = 0;
        for (int32_t i = drawEnd - 1; i >= 0; --i)
        {
            width -= (*characters)[i].charWidth;
            if (width < 0)
            {
                drawStart = i + 1;
                break;
            }
        }
    }
}

// Fills the caret or highlight mesh and hands it to its renderer. Called from Rebuild, and
// directly from CaretBlinkStep when the caret turns on or off.
void InputField::UpdateGeometry()
{
    if (!get_shouldHideMobileInput())
        return;
    // The caret object is made the first time it is needed and kept afterwards.
    if (!m_CachedInputRenderer && m_TextComponent)
    {
        auto* go = ScriptNew<GameObject>(ScriptRuntime::StringNewUTF8(
            (ScriptRuntime::StringToUTF8(get_transform()->get_name()) + " Input Caret").c_str()));
        // A runtime helper that must not be saved with the scene, as the field makes a new one
        // when it has none.
        go->set_hideFlags(HideFlags::DontSave);
        go->get_transform()->SetParent(m_TextComponent->get_transform()->get_parent());
        // Siblings are drawn in order, so being first puts the highlight behind the label's
        // glyphs.
        go->get_transform()->SetAsFirstSibling();
        go->set_layer(get_gameObject()->get_layer());
        caretRectTrans = go->AddComponent<RectTransform>();
        m_CachedInputRenderer = go->AddComponent<CanvasRenderer>();
        m_CachedInputRenderer->SetMaterial(Graphic::get_defaultGraphicMaterial(), nullptr);
        // A layout group on the parent would otherwise give this object a place of its own and
        // shift the others.
        go->AddComponent<LayoutElement>()->set_ignoreLayout(true);
        AssignPositioningIfNeeded();
    }
    if (!m_CachedInputRenderer)
        return;
    // Only appends, which is why the list is emptied at the end of this method.
    OnFillVBO(m_Vbo);
    // Without focus, or with the caret in its dark phase, there are no vertices, and the previous
    // mesh has to be taken away.
    if (m_Vbo->Count() == 0)
        m_CachedInputRenderer->SetVertices(static_cast<ScriptArrayOf<UIVertex>*>(nullptr), 0);
    else
        m_CachedInputRenderer->SetVertices(m_Vbo->_items, m_Vbo->Count());
    m_Vbo->Clear();
}

// Caret and highlight vertices are in the label's local coordinates, so the caret object must have
// the same placement as the label or they would be drawn off the text.
void InputField::AssignPositioningIfNeeded()
{
    if (!m_TextComponent || !caretRectTrans)
        return;
    RectTransform* label = m_TextComponent->get_rectTransform();
    RectTransform* caret = caretRectTrans.Get();
    // Compared first because LateUpdate calls this every frame while the on-screen keyboard is in
    // use; an unchanged transform is not written again. Rotations match when their dot product is
    // almost 1, which allows for rounding.
    const bool same = SameVector3(caret->get_localPosition(), label->get_localPosition()) &&
                      Quaternion::Dot(caret->get_localRotation(), label->get_localRotation()) > 0.999999f &&
                      SameVector3(caret->get_localScale(), label->get_localScale()) &&
                      SameVector(caret->get_anchorMin(), label->get_anchorMin()) &&
                      SameVector(caret->get_anchorMax(), label->get_anchorMax()) &&
                      SameVector(caret->get_anchoredPosition(), label->get_anchoredPosition()) &&
                      SameVector(caret->get_sizeDelta(), label->get_sizeDelta()) &&
                      SameVector(caret->get_pivot(), label->get_pivot());
    if (same)
        return;
    caret->set_localPosition(label->get_localPosition());
    caret->set_localRotation(label->get_localRotation());
    caret->set_localScale(label->get_localScale());
    caret->set_anchorMin(label->get_anchorMin());
    caret->set_anchorMax(label->get_anchorMax());
    caret->set_anchoredPosition(label->get_anchoredPosition());
    caret->set_sizeDelta(label->get_sizeDelta());
    caret->set_pivot(label->get_pivot());
}

// Appends four vertices for the caret, four for each highlighted line, or none without focus.
void InputField::OnFillVBO(VertexList* vbo)
{
    if (!get_isFocused())
        return;
    const Rect inputRect = m_TextComponent->get_rectTransform()->get_rect();
    const Vector2 size = inputRect.get_size();
    const Vector2 textAnchorPivot = Text::GetTextAnchorPivot(m_TextComponent->get_alignment());
    // The point of the label's rectangle that its alignment refers to, such as the centre for
    // centred text.
    Vector2 refPoint(Mathf::Lerp(inputRect.get_xMin(), inputRect.get_xMax(), textAnchorPivot.x),
                     Mathf::Lerp(inputRect.get_yMin(), inputRect.get_yMax(), textAnchorPivot.y));
    Vector2 roundingOffset = m_TextComponent->VaderAdjustPoint(refPoint) - refPoint + Vector2::Scale(size, textAnchorPivot);
    // Leaves the signed distance to the nearest whole number, from -0.5 up to but not including
    // 0.5: 3.25 gives 0.25 and 3.75 gives -0.25. The mesh is shifted by that fraction to line up
    // with the glyphs.
    roundingOffset.x = roundingOffset.x - std::floor(0.5f + roundingOffset.x);
    roundingOffset.y = roundingOffset.y - std::floor(0.5f + roundingOffset.y);
    // A selection is drawn in place of the caret, not along with it.
    if (hasSelection())
        GenerateHightlight(vbo, roundingOffset);
    else
        GenerateCursor(vbo, roundingOffset);
}

// The four vertices are made once and reused, with the colour the label has at that moment;
// GenerateCursor rewrites only their positions.
void InputField::CreateCursorVerts()
{
    m_CursorVerts = ScriptNewArray<UIVertex>(4);
    for (int32_t i = 0; i < 4; ++i)
    {
        (*m_CursorVerts)[i] = UIVertex::simpleVert;
        (*m_CursorVerts)[i].color = Color32(m_TextComponent->get_color());
        (*m_CursorVerts)[i].uv0 = Vector2(0, 0);
    }
}

// Builds a quad one unit wide at the caret, from the character records of the label's own
// generator.
void InputField::GenerateCursor(VertexList* vbo, Vector2 roundingOffset)
{
    if (!m_CaretVisible)
        return;
    if (m_CursorVerts == nullptr)
        CreateCursorVerts();
    const float width = 1.0f;
    Text* label = m_TextComponent.Get();
    const float ppu = label->get_pixelsPerUnit();
    TextGenerator* gen = label->get_cachedTextGenerator();
    if (gen == nullptr)
        return;
    float height = static_cast<float>(label->get_fontSize());
    // With best fit the generator chose the size itself, in pixels, so it is divided back into the
    // label's units.
    if (label->get_resizeTextForBestFit())
        height = static_cast<float>(gen->get_fontSizeUsedForBestFit()) / ppu;
    // From the full text to the label's window: caret 12 with m_DrawStart 10 is record 2.
    const int32_t adjustedPos = std::max(0, caretPositionInternal() - m_DrawStart);
    Vector2 startPosition(0, 0);
    // At most the visible count: the caret after the last character takes the cursor record that
    // follows it (there is one more record than characters).
    if (adjustedPos <= gen->get_characterCountVisible() || adjustedPos == 0)
    {
        // Without a record at that index, the start position stays at the origin.
        if (adjustedPos < gen->get_characterCount())
        {
            const UICharInfo cursorChar = (*gen->get_characters())[adjustedPos];
            startPosition = Vector2(cursorChar.cursorPos.x / ppu, cursorChar.cursorPos.y);
        }
    }
    // A caret after trailing text that runs past the label stays at its right edge.
    startPosition.x = std::min(startPosition.x, label->get_rectTransform()->get_rect().get_xMax());
    // The record gives the top of the line, so the quad hangs down from there by the height.
    const Vector3 corners[4] = {Vector3(startPosition.x, startPosition.y - height, 0),
                                Vector3(startPosition.x + width, startPosition.y - height, 0),
                                Vector3(startPosition.x + width, startPosition.y, 0),
                                Vector3(startPosition.x, startPosition.y, 0)};
    for (int32_t i = 0; i < 4; ++i)
        (*m_CursorVerts)[i].position = corners[i];
    for (int32_t i = 0; i < 4; ++i)
    {
        UIVertex v = (*m_CursorVerts)[i];
        if (roundingOffset != Vector2(0, 0))
        {
            v.position.x += roundingOffset.x;
            v.position.y += roundingOffset.y;
        }
        vbo->Add(v);
    }
    Input::set_compositionCursorPos(Vector2(startPosition.x, static_cast<float>(Screen::get_height()) - startPosition.y));
}

// Draws one quad for each line the selection touches, walking the label's characters and closing a
// quad at each line end.
void InputField::GenerateHightlight(VertexList* vbo, Vector2 roundingOffset)
{
    // A selection that begins before the window starts at its first character.
    int32_t startChar = std::max(0, caretPositionInternal() - m_DrawStart);
    int32_t endChar = std::max(0, caretSelectPositionInternal() - m_DrawStart);
    if (startChar > endChar)
        std::swap(startChar, endChar);
    // Now the last selected character, inclusive: positions 2 to 5 cover characters 2, 3 and 4. A
    // selection wholly before the window gives -1, and the loop below does not run.
    endChar -= 1;
    Text* label = m_TextComponent.Get();
    TextGenerator* gen = label->get_cachedTextGenerator();
    const float ppu = label->get_pixelsPerUnit();
    int32_t currentLineIndex = DetermineCharacterLine(startChar, gen);
    float height = static_cast<float>(label->get_fontSize());
    if (label->get_resizeTextForBestFit())
        height = static_cast<float>(gen->get_fontSizeUsedForBestFit()) / ppu;
    // Later values win: the height of the first line in the full-text layout, and with best fit
    // the font size chosen there. Both are in pixels and are divided when the quad is made.
    if (get_cachedInputTextGenerator()->get_lineCount() > 0)
        height = static_cast<float>((*get_cachedInputTextGenerator()->get_lines())[0].height);
    if (label->get_resizeTextForBestFit())
        height = static_cast<float>(get_cachedInputTextGenerator()->get_fontSizeUsedForBestFit());
    int32_t nextLineStartIdx = GetLineEndPosition(gen, currentLineIndex);
    UIVertex vert = UIVertex::simpleVert;
    vert.uv0 = Vector2(0, 0);
    vert.color = Color32(m_SelectionColor);
    const Rect labelRect = label->get_rectTransform()->get_rect();
    auto* characters = gen->get_characters();
    int32_t currentChar = startChar;
    // The selection may go on past the visible window, so the label's character count ends the
    // loop as well.
    while (currentChar <= endChar && currentChar < gen->get_characterCountVisible())
    {
        // With line starts 0 and 6 and characters 4 to 7 selected, a quad closes at 5, the last of
        // its line, and another at 7, the end of the selection.
        if (currentChar + 1 == nextLineStartIdx || currentChar == endChar)
        {
            const UICharInfo startCharInfo = (*characters)[startChar];
            const UICharInfo endCharInfo = (*characters)[currentChar];
            const Vector2 startPosition(startCharInfo.cursorPos.x / ppu, startCharInfo.cursorPos.y);
            Vector2 endPosition((endCharInfo.cursorPos.x + endCharInfo.charWidth) / ppu, startPosition.y - height / ppu);
            // An end outside the label, as with a space left over at a line wrap, is drawn up to
            // the right edge.
            if (endPosition.x > labelRect.get_xMax() || endPosition.x < labelRect.get_xMin())
                endPosition.x = labelRect.get_xMax();
            const Vector2 quad[4] = {Vector2(startPosition.x, endPosition.y), Vector2(endPosition.x, endPosition.y),
                                     Vector2(endPosition.x, startPosition.y), Vector2(startPosition.x, startPosition.y)};
            for (const Vector2& corner : quad)
            {
                vert.position = Vector3(corner.x + roundingOffset.x, corner.y + roundingOffset.y, 0);
                vbo->Add(vert);
            }
            // The next quad begins with the first character of the following line.
            startChar = currentChar + 1;
            ++currentLineIndex;
            nextLineStartIdx = GetLineEndPosition(gen, currentLineIndex);
        }
        ++currentChar;
    }
}

// Shows the caret at once and restarts the blink period, so its lit half begins now.
void InputField::SetCaretVisible()
{
    if (!m_AllowInput)
        return;
    m_CaretVisible = true;
    m_BlinkStartTime = Time::get_unscaledTime();
    SetCaretActive();
}

// Starts the blinking if there is a rate and no blink is running; with a rate of zero the caret is
// simply kept on.
void InputField::SetCaretActive()
{
    if (!m_AllowInput)
        return;
    if (m_CaretBlinkRate > 0.0f)
    {
        if (m_BlinkCoroutine == nullptr)
        {
            auto* blink = ScriptNew<InputFieldCaretBlink>();
            blink->m_Field = this;
            m_CaretVisible = true;
            m_BlinkCoroutine = StartCoroutine(static_cast<ScriptObject*>(blink));
        }
    }
    else
    {
        m_CaretVisible = true;
    }
}

// One step of the blink coroutine; false ends it. The handle is cleared then, so that
// SetCaretActive can start another later.
bool InputField::CaretBlinkStep()
{
    // The rate is tested before it is divided by, so setting it to zero ends the blink here.
    if (!get_isFocused() || !(m_CaretBlinkRate > 0))
    {
        m_BlinkCoroutine = nullptr;
        return false;
    }
    const float blinkPeriod = 1.0f / m_CaretBlinkRate;
    // Lit in the first half of each period: at a rate of 2 the period is 0.5 seconds, with the
    // caret on for 0.25 and off for 0.25.
    const bool blinkState = std::fmod(Time::get_unscaledTime() - m_BlinkStartTime, blinkPeriod) < blinkPeriod / 2;
    // The mesh is filled again only when the state flips, not at each step.
    if (m_CaretVisible != blinkState)
    {
        m_CaretVisible = blinkState;
        UpdateGeometry();
    }
    return true;
}

// Guards the press and all drag handlers. The keyboard is shared, so while one is open, for
// whichever field, the mouse does not move the caret.
bool InputField::MayDrag(EventSystems::PointerEventData* eventData)
{
    return IsActive() && IsInteractable() && eventData->button == EventSystems::PointerInputButton::Left &&
           m_TextComponent && m_Keyboard == nullptr;
}

// Converts a screen point to the label's local coordinates, in the way the canvas is drawn.
// Without a canvas the point comes back as it is; with neither an overlay nor a camera the result
// is the label's origin.
Vector2 InputField::ScreenToLocal(Vector2 screen)
{
    Canvas* theCanvas = m_TextComponent->get_canvas();
    if (!Object::op_Implicit(theCanvas))
        return screen;
    Vector3 pos(0, 0, 0);
    if (theCanvas->get_renderMode() == RenderMode::ScreenSpaceOverlay)
    {
        // In overlay mode screen and world coordinates coincide, so no camera is involved.
        pos = m_TextComponent->get_transform()->InverseTransformPoint(Vector3(screen.x, screen.y, 0));
    }
    else if (Object::op_Implicit(theCanvas->get_worldCamera()))
    {
        const Ray mouseRay = theCanvas->get_worldCamera()->ScreenPointToRay(Vector3(screen.x, screen.y, 0));
        Transform* label = m_TextComponent->get_transform();
        const Vector3 normal = label->get_forward();
        const float denominator = Vector3::Dot(normal, mouseRay.get_direction());
        // Distance along the ray to the label's plane: a plane 10 units off, met head-on, gives 10
        // / 1. A ray parallel to the plane has a zero denominator, and its origin is used instead.
        const float dist =
            denominator == 0 ? 0 : Vector3::Dot(normal, label->get_position() - mouseRay.get_origin()) / denominator;
        pos = label->InverseTransformPoint(mouseRay.GetPoint(dist));
    }
    return Vector2(pos.x, pos.y);
}

int32_t InputField::GetUnclampedCharacterLineFromPosition(Vector2 pos, TextGenerator* generator)
{
    if (!get_multiLine())
        return 0;
    float currentLineTop = m_TextComponent->get_rectTransform()->get_rect().get_yMax();
    if (pos.y > currentLineTop)
        return -1;
    const float ppu = m_TextComponent->get_pixelsPerUnit();
    auto* lines = generator->get_lines();
    for (int32_t i = 0; i < generator->get_lineCount(); ++i)
    {
        const float lineHeight = static_cast<float>((*lines)[i].height) / ppu;
        if (pos.y <= currentLineTop && pos.y > currentLineTop - lineHeight)
            return i;
        currentLineTop -= lineHeight;
    }
    return generator->get_lineCount();
}

// The result counts within the label's window, so callers add m_DrawStart to get a position in the
// full text.
int32_t InputField::GetCharacterIndexFromPosition(Vector2 pos)
{
    TextGenerator* gen = m_TextComponent->get_cachedTextGenerator();
    if (gen->get_lineCount() == 0)
        return 0;
    const int32_t line = GetUnclampedCharacterLineFromPosition(pos, gen);
    if (line < 0)
        return 0;
    if (line >= gen->get_lineCount())
        return gen->get_characterCountVisible();
    const int32_t startCharIndex = (*gen->get_lines())[line].startCharIdx;
    const int32_t endCharIndex = GetLineEndPosition(gen, line);
    const float ppu = m_TextComponent->get_pixelsPerUnit();
    auto* characters = gen->get_characters();
    for (int32_t i = startCharIndex; i < endCharIndex; ++i)
    {
        if (i >= gen->get_characterCountVisible())
            break;
        const UICharInfo charInfo = (*characters)[i];
        const Vector2 charPos = charInfo.cursorPos / ppu;
        const float distToCharStart = pos.x - charPos.x;
        const float distToCharEnd = charPos.x + (charInfo.charWidth / ppu) - pos.x;
        // The nearer edge decides: for a character from 10 to 20, x = 13 puts the caret before it,
        // while x = 17 goes on to the next.
        if (distToCharStart < distToCharEnd)
            return i;
    }
    // Right of the last character, so the end of the line.
    return endCharIndex;
}

// The first press only selects the field; the caret is placed by a press on a field already being
// edited.
void InputField::OnPointerDown(EventSystems::PointerEventData* eventData)
{
    if (!MayDrag(eventData))
        return;
    // The selection needs a current event system: without one the press raises the script
    // null-reference error, which the dispatcher logs, as for every selectable.
    EventSystems::EventSystem* current = EventSystems::EventSystem::get_current();
    if (current == nullptr)
        ScriptRuntime::RaiseNullReference();
    current->SetSelectedGameObject(get_gameObject(), eventData);
    // Still the state before this press: the selection above at most asks for an activation, which
    // waits until LateUpdate.
    const bool hadFocusBefore = m_AllowInput;
    Selectable::OnPointerDown(eventData);
    if (PlatformHasKeyboard() && (m_Keyboard == nullptr || !m_Keyboard->get_active()))
    {
        OnSelect(eventData);
        return;
    }
    if (hadFocusBefore)
    {
        const Vector2 pos = ScreenToLocal(eventData->position);
        // The anchor is set from the pointer and the focus follows it, which clears the old
        // selection and fixes the point a drag extends from.
        set_caretPositionInternal(GetCharacterIndexFromPosition(pos) + m_DrawStart);
        set_caretSelectPositionInternal(caretPositionInternal());
    }
    UpdateLabel();
    eventData->Use();
}

void InputField::OnBeginDrag(EventSystems::PointerEventData* eventData)
{
    if (!MayDrag(eventData))
        return;
    // DragOutsideStep goes on only while this is set; OnEndDrag clears it, and the scroll ends at
    // its next step.
    m_UpdateDrag = true;
}

void InputField::OnEndDrag(EventSystems::PointerEventData* eventData)
{
    if (!MayDrag(eventData))
        return;
    m_UpdateDrag = false;
}

// Moves only the focus, so the selection grows from where the press put the anchor. Outside the
// label it starts the scrolling, which then runs even while the pointer rests.
void InputField::OnDrag(EventSystems::PointerEventData* eventData)
{
    if (!MayDrag(eventData))
        return;
    RectTransform* labelRect = m_TextComponent->get_rectTransform();
    // A pointer off the label's plane converts to no point: the focus stays where the last point put it.
    Vector2 localMousePos;
    if (RectTransformUtility::ScreenPointToLocalPointInRectangle(labelRect, eventData->position,
                                                                 eventData->get_pressEventCamera(), localMousePos))
        set_caretSelectPositionInternal(GetCharacterIndexFromPosition(localMousePos) + m_DrawStart);
    MarkGeometryAsDirty();
    m_DragPositionOutOfBounds =
        !RectTransformUtility::RectangleContainsScreenPoint(labelRect, eventData->position, eventData->get_pressEventCamera());
    // The handle allows one scroll at a time, though drag events keep arriving while the pointer
    // is outside.
    if (m_DragPositionOutOfBounds && m_DragCoroutine == nullptr)
    {
        auto* drag = ScriptNew<InputFieldDragOutside>();
        drag->m_Field = this;
        // The event data is kept, not just its position: the position is read anew at each step.
        drag->m_EventData = eventData;
        m_DragCoroutine = StartCoroutine(static_cast<ScriptObject*>(drag));
    }
    eventData->Use();
}

// Extends the selection by one character or line towards the pointer. Returns the seconds to wait
// before the next step, or a negative number to stop.
float InputField::DragOutsideStep(EventSystems::PointerEventData* eventData)
{
    if (!m_UpdateDrag || !m_DragPositionOutOfBounds)
    {
        // Cleared so that the next drag out of the label can start a new scroll.
        m_DragCoroutine = nullptr;
        return -1;
    }
    RectTransform* labelRect = m_TextComponent->get_rectTransform();
    Vector2 localMousePos;
    const bool converted = RectTransformUtility::ScreenPointToLocalPointInRectangle(
        labelRect, eventData->position, eventData->get_pressEventCamera(), localMousePos);
    const Rect rect = labelRect->get_rect();
    // Off the label's plane the pointer gives no side to scroll to this step.
    if (converted && get_multiLine())
    {
        // The first argument keeps the anchor in place, so the selection grows with each step.
        // Multi-line fields scroll only up and down, single-line ones only sideways.
        if (localMousePos.y > rect.get_yMax())
            MoveUp(true, true);
        else if (localMousePos.y < rect.get_yMin())
            MoveDown(true, true);
    }
    else if (converted)
    {
        if (localMousePos.x < rect.get_xMin())
            MoveLeft(true, false);
        else if (localMousePos.x > rect.get_xMax())
            MoveRight(true, false);
    }
    // Brings the new focus into the visible window, which is what makes the text scroll.
    UpdateLabel();
    // Despite the names these are waiting times: a larger value scrolls more slowly.
    return get_multiLine() ? kVScrollSpeed : kHScrollSpeed;
}

// The step does its work first; the wait it returns becomes the object the coroutine yields until
// its next turn.
bool InputFieldDragOutside::MoveNext()
{
    const float wait = m_Field->DragOutsideStep(m_EventData);
    if (wait < 0)
        return false;
    m_Current = ScriptNew<WaitForSeconds>(wait);
    return true;
}
}

using namespace RevazErevav;
using namespace RevazErevav::UI;

// Each of these names has a case in EnforceContentType. A new one without a case would leave the
// dependent settings as they were.
SCRIPT_ENUM_MEMBERS(InputFieldContentType)
{
    SCRIPT_ENUM_MEMBER(Standard);
    SCRIPT_ENUM_MEMBER(Autocorrected);
    SCRIPT_ENUM_MEMBER(IntegerNumber);
    SCRIPT_ENUM_MEMBER(DecimalNumber);
    SCRIPT_ENUM_MEMBER(Alphanumeric);
    SCRIPT_ENUM_MEMBER(Name);
    SCRIPT_ENUM_MEMBER(EmailAddress);
    SCRIPT_ENUM_MEMBER(Password);
    SCRIPT_ENUM_MEMBER(Pin);
    SCRIPT_ENUM_MEMBER(Custom);
}

// Password masks the text, keeps it from the clipboard and opens a secure keyboard; AutoCorrect
// matters only when the on-screen keyboard is opened.
SCRIPT_ENUM_MEMBERS(InputFieldInputType)
{
    SCRIPT_ENUM_MEMBER(Standard);
    SCRIPT_ENUM_MEMBER(AutoCorrect);
    SCRIPT_ENUM_MEMBER(Password);
}

// A new member needs a case in Validate, whose default refuses every character.
SCRIPT_ENUM_MEMBERS(InputFieldCharacterValidation)
{
    SCRIPT_ENUM_MEMBER(None);
    SCRIPT_ENUM_MEMBER(Integer);
    SCRIPT_ENUM_MEMBER(Decimal);
    SCRIPT_ENUM_MEMBER(Alphanumeric);
    SCRIPT_ENUM_MEMBER(Name);
    SCRIPT_ENUM_MEMBER(EmailAddress);
}

// Both multi-line types lay out several lines; they differ in what a line break does, which ends
// the editing in MultiLineSubmit and is inserted in MultiLineNewline.
SCRIPT_ENUM_MEMBERS(InputFieldLineType)
{
    SCRIPT_ENUM_MEMBER(SingleLine);
    SCRIPT_ENUM_MEMBER(MultiLineSubmit);
    SCRIPT_ENUM_MEMBER(MultiLineNewline);
}

SCRIPT_ENUM_MEMBERS(InputFieldEditState)
{
    SCRIPT_ENUM_MEMBER(Continue);
    SCRIPT_ENUM_MEMBER(Finish);
}

// The event types are serializable so that the listeners held in m_EndEdit and m_OnValueChange can
// be saved with the field.
SCRIPT_MEMBERS(InputField::SubmitEvent)
{
    builder.Serializable();
}
SCRIPT_MEMBERS(InputField::OnChangeEvent)
{
    builder.Serializable();
}
SCRIPT_DELEGATE_MEMBERS(InputField::OnValidateInput);

// Fields with SerializeField are the saved settings, while those marked NotSerialized are state
// rebuilt at run time. The former names let data saved under them still load, so dropping one
// loses the setting for such data.
SCRIPT_MEMBERS(InputField)
{
    builder.Interface<EventSystems::IPointerClickHandler>();
    builder.Interface<EventSystems::IBeginDragHandler>();
    builder.Interface<EventSystems::IDragHandler>();
    builder.Interface<EventSystems::IEndDragHandler>();
    builder.Interface<EventSystems::IUpdateSelectedHandler>();
    builder.Interface<EventSystems::ISubmitHandler>();
    builder.Interface<ICanvasElement>();
    // The former name "text" belongs to the label reference, not to the string; the string's own
    // former name is "mValue", on m_Text.
    SCRIPT_FIELD(m_TextComponent).Protected().Attribute<SerializeField>().Attribute<FormerlySerializedAsAttribute>("text");
    SCRIPT_FIELD(m_Placeholder).Protected().Attribute<SerializeField>();
    SCRIPT_FIELD(m_ContentType).Private().Attribute<SerializeField>();
    SCRIPT_FIELD(m_InputType).Private().Attribute<SerializeField>().Attribute<FormerlySerializedAsAttribute>("inputType");
    SCRIPT_FIELD(m_AsteriskChar).Private().Attribute<SerializeField>().Attribute<FormerlySerializedAsAttribute>("asteriskChar");
    SCRIPT_FIELD(m_KeyboardType).Private().Attribute<SerializeField>().Attribute<FormerlySerializedAsAttribute>("keyboardType");
    SCRIPT_FIELD(m_LineType).Private().Attribute<SerializeField>();
    SCRIPT_FIELD(m_HideMobileInput).Private().Attribute<SerializeField>().Attribute<FormerlySerializedAsAttribute>("hideMobileInput");
    SCRIPT_FIELD(m_CharacterValidation).Private().Attribute<SerializeField>().Attribute<FormerlySerializedAsAttribute>("validation");
    SCRIPT_FIELD(m_CharacterLimit).Private().Attribute<SerializeField>().Attribute<FormerlySerializedAsAttribute>("characterLimit");
    // Has two former names, and data saved under either is still read.
    SCRIPT_FIELD(m_EndEdit).Private().Attribute<SerializeField>().Attribute<FormerlySerializedAsAttribute>("onSubmit").Attribute<FormerlySerializedAsAttribute>("m_OnSubmit");
    SCRIPT_FIELD(m_OnValueChange).Private().Attribute<SerializeField>().Attribute<FormerlySerializedAsAttribute>("onValueChange");
    SCRIPT_FIELD(m_OnValidateInput).Private().NotSerialized().Attribute<FormerlySerializedAsAttribute>("onValidateInput");
    SCRIPT_FIELD(m_SelectionColor).Private().Attribute<SerializeField>().Attribute<FormerlySerializedAsAttribute>("selectionColor");
    SCRIPT_FIELD(m_Text).Protected().Attribute<SerializeField>().Attribute<FormerlySerializedAsAttribute>("mValue");
    SCRIPT_FIELD(m_CaretBlinkRate).Private().Attribute<SerializeField>();
    // The caret and selection are not saved: a loaded field starts without them.
    SCRIPT_FIELD(m_CaretPosition).Protected().NotSerialized();
    SCRIPT_FIELD(m_CaretSelectPosition).Protected().NotSerialized();
    SCRIPT_FIELD(caretRectTrans).Private().NotSerialized();
    SCRIPT_FIELD(m_CachedInputRenderer).Private().NotSerialized();
    SCRIPT_FIELD(m_CursorVerts).Protected().NotSerialized();
    SCRIPT_FIELD(m_InputTextCache).Private().NotSerialized();
    SCRIPT_FIELD(m_PreventFontCallback).Private().NotSerialized();
    SCRIPT_FIELD(m_Vbo).Protected().NotSerialized();
    SCRIPT_FIELD(m_AllowInput).Private().NotSerialized();
    SCRIPT_FIELD(m_ShouldActivateNextUpdate).Private().NotSerialized();
    SCRIPT_FIELD(m_UpdateDrag).Private().NotSerialized();
    SCRIPT_FIELD(m_DragPositionOutOfBounds).Private().NotSerialized();
    SCRIPT_FIELD(m_CaretVisible).Protected().NotSerialized();
    SCRIPT_FIELD(m_BlinkCoroutine).Private().NotSerialized();
    SCRIPT_FIELD(m_DragCoroutine).Private().NotSerialized();
    SCRIPT_FIELD(m_BlinkStartTime).Private().NotSerialized();
    SCRIPT_FIELD(m_DrawStart).Protected().NotSerialized();
    SCRIPT_FIELD(m_DrawEnd).Protected().NotSerialized();
    SCRIPT_FIELD(m_OriginalText).Private().NotSerialized();
    SCRIPT_FIELD(m_WasCanceled).Private().NotSerialized();
    SCRIPT_FIELD(m_HasDoneFocusTransition).Private().NotSerialized();
    SCRIPT_FIELD(m_ProcessingEvent).Private().NotSerialized();
    SCRIPT_FIELD(m_MarkDirtyCallback).Private().NotSerialized();
    SCRIPT_FIELD(m_UpdateLabelCallback).Private().NotSerialized();
    // Static, so there is one keyboard for all fields; OwnsKeyboard tells whether it is this
    // field's.
    SCRIPT_STATIC_FIELD(m_Keyboard).Private();
    SCRIPT_METHOD(get_text);
    SCRIPT_METHOD(set_text);
    SCRIPT_METHOD(get_isFocused);
    SCRIPT_METHOD(get_shouldHideMobileInput);
    SCRIPT_METHOD(set_shouldHideMobileInput);
    SCRIPT_METHOD(get_caretBlinkRate);
    SCRIPT_METHOD(set_caretBlinkRate);
    SCRIPT_METHOD(get_textComponent);
    SCRIPT_METHOD(set_textComponent);
    SCRIPT_METHOD(get_placeholder);
    SCRIPT_METHOD(set_placeholder);
    SCRIPT_METHOD(get_selectionColor);
    SCRIPT_METHOD(set_selectionColor);
    SCRIPT_METHOD(get_onEndEdit);
    SCRIPT_METHOD(set_onEndEdit);
    SCRIPT_METHOD(get_onValueChange);
    SCRIPT_METHOD(set_onValueChange);
    SCRIPT_METHOD(get_onValidateInput);
    SCRIPT_METHOD(set_onValidateInput);
    SCRIPT_METHOD(get_characterLimit);
    SCRIPT_METHOD(set_characterLimit);
    SCRIPT_METHOD(get_contentType);
    SCRIPT_METHOD(set_contentType);
    SCRIPT_METHOD(get_lineType);
    SCRIPT_METHOD(set_lineType);
    SCRIPT_METHOD(get_inputType);
    SCRIPT_METHOD(set_inputType);
    SCRIPT_METHOD(get_keyboardType);
    SCRIPT_METHOD(set_keyboardType);
    SCRIPT_METHOD(get_characterValidation);
    SCRIPT_METHOD(set_characterValidation);
    SCRIPT_METHOD(get_multiLine);
    SCRIPT_METHOD(get_asteriskChar);
    SCRIPT_METHOD(set_asteriskChar);
    SCRIPT_METHOD(get_wasCanceled);
    SCRIPT_METHOD(get_caretPosition);
    SCRIPT_METHOD(set_caretPosition);
    SCRIPT_METHOD(get_selectionAnchorPosition);
    SCRIPT_METHOD(set_selectionAnchorPosition);
    SCRIPT_METHOD(get_selectionFocusPosition);
    SCRIPT_METHOD(set_selectionFocusPosition);
    SCRIPT_METHOD(get_cachedInputTextGenerator);
    SCRIPT_METHOD(ActivateInputField);
    SCRIPT_METHOD(DeactivateInputField);
    SCRIPT_METHOD(MoveTextStart);
    SCRIPT_METHOD(MoveTextEnd);
    SCRIPT_METHOD(ProcessEvent);
    SCRIPT_METHOD(ScreenToLocal);
    SCRIPT_METHOD(KeyPressed);
    SCRIPT_METHOD(Validate);
    SCRIPT_METHOD(SelectAll);
    SCRIPT_METHOD(OnFocus);
    // OnEnable looks this method and MarkGeometryAsDirty up by name to build the label callbacks,
    // so both must stay registered under these names.
    SCRIPT_METHOD(UpdateLabel);
    SCRIPT_METHOD(SendOnSubmit);
    // Append is overloaded, so the cast picks which of the two functions is meant.
    builder.Method<static_cast<void (InputField::*)(ScriptString*)>(&InputField::Append)>("Append").Virtual();
    builder.Method<static_cast<void (InputField::*)(char16_t)>(&InputField::Append)>("Append").Virtual();
    SCRIPT_METHOD(Rebuild).Virtual();
    SCRIPT_METHOD(OnEnable).Virtual();
    SCRIPT_METHOD(OnDisable).Virtual();
    SCRIPT_METHOD(OnPointerDown).Virtual();
    SCRIPT_METHOD(OnSelect).Virtual();
    SCRIPT_METHOD(OnDeselect).Virtual();
    SCRIPT_METHOD(DoStateTransition).Virtual();
    SCRIPT_METHOD(LateUpdate).Virtual();
    SCRIPT_METHOD(OnBeginDrag).Virtual();
    SCRIPT_METHOD(OnDrag).Virtual();
    SCRIPT_METHOD(OnEndDrag).Virtual();
    SCRIPT_METHOD(OnUpdateSelected).Virtual();
    SCRIPT_METHOD(OnPointerClick).Virtual();
    SCRIPT_METHOD(OnSubmit).Virtual();
    SCRIPT_METHOD(MarkGeometryAsDirty);
}

// The coroutine object behind the caret's blinking; it holds the field whose CaretBlinkStep does
// the work.
SCRIPT_MEMBERS(InputFieldCaretBlink)
{
    builder.Interface<System::Collections::IEnumerator>();
    SCRIPT_FIELD(m_Field).Private();
    SCRIPT_METHOD(MoveNext);
    SCRIPT_METHOD(get_Current);
}

// Also keeps the pointer event being followed and the current wait, which lives from one step to
// the next.
SCRIPT_MEMBERS(InputFieldDragOutside)
{
    builder.Interface<System::Collections::IEnumerator>();
    SCRIPT_FIELD(m_Field).Private();
    SCRIPT_FIELD(m_EventData).Private();
    SCRIPT_FIELD(m_Current).Private();
    SCRIPT_METHOD(MoveNext);
    SCRIPT_METHOD(get_Current);
}
