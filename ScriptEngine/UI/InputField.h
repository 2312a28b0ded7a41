// The input field: one string edited through the on-screen keyboard where the platform has one
// (its text copied and filtered every frame), else in place from the frame's key events, with
// content types, character validation, a limit and its events; and its display: the visible
// part of the text in the label, a blinking caret or the selection drawn on a caret object of
// its own, and pointer presses and drags turned into caret positions.
#pragma once

#include <cstdint>
#include <string>

#include "Platform/ScriptRuntime/CoreLibrary.h"
#include "Platform/ScriptRuntime/ScriptDelegate.h"
#include "ScriptEngine/EngineAssembly.h"
#include "ScriptEngine/Events/DarevEvent.h"
#include "ScriptEngine/Handheld.h"
#include "ScriptEngine/IMGUI/Event.h"
#include "ScriptEngine/TextGenerator.h"
#include "ScriptEngine/UI/CanvasUpdateRegistry.h"
#include "ScriptEngine/UI/Graphic.h"
#include "ScriptEngine/UI/Selectable.h"
#include "ScriptEngine/UI/SetPropertyUtility.h"

namespace RevazErevav::UI
{
class Text;

// Each value is written out because m_ContentType sits among the serialized fields as an int32_t:
// renumbering or reordering would change what already stored values mean. The same holds for the
// three enums after it that have a serialized field.
enum class InputFieldContentType : int32_t
{
    Standard = 0,
    Autocorrected = 1,
    IntegerNumber = 2,
    DecimalNumber = 3,
    Alphanumeric = 4,
    Name = 5,
    EmailAddress = 6,
    Password = 7,
    Pin = 8,
    Custom = 9,
};
enum class InputFieldInputType : int32_t
{
    Standard = 0,
    AutoCorrect = 1,
    Password = 2,
};
enum class InputFieldCharacterValidation : int32_t
{
    None = 0,
    Integer = 1,
    Decimal = 2,
    Alphanumeric = 3,
    Name = 4,
    EmailAddress = 5,
};
// get_multiLine is true for both nonzero values, so a new single-line mode would also need that
// test looked at.
enum class InputFieldLineType : int32_t
{
    SingleLine = 0,
    MultiLineSubmit = 1,
    MultiLineNewline = 2,
};
// The result of KeyPressed: whether editing goes on after the event or ends with it.
enum class InputFieldEditState : int32_t
{
    Continue = 0,
    Finish = 1,
};
}
// The enums live at namespace scope in C++ but register under names nested in InputField. The
// class takes them back in under the short names through its using aliases, so
// InputField::ContentType and InputFieldContentType are one type.
SCRIPT_ENUM(RevazErevav::UI::InputFieldContentType, kEngineAssemblyName, "RevazErevav.UI", "InputField/ContentType");
SCRIPT_ENUM(RevazErevav::UI::InputFieldInputType, kEngineAssemblyName, "RevazErevav.UI", "InputField/InputType");
SCRIPT_ENUM(RevazErevav::UI::InputFieldCharacterValidation, kEngineAssemblyName, "RevazErevav.UI",
            "InputField/CharacterValidation");
SCRIPT_ENUM(RevazErevav::UI::InputFieldLineType, kEngineAssemblyName, "RevazErevav.UI", "InputField/LineType");
SCRIPT_ENUM(RevazErevav::UI::InputFieldEditState, kEngineAssemblyName, "RevazErevav.UI", "InputField/EditState");

namespace RevazErevav::UI
{
class InputField : public Selectable,
                   public virtual EventSystems::IPointerClickHandler,
                   public virtual EventSystems::IBeginDragHandler,
                   public virtual EventSystems::IDragHandler,
                   public virtual EventSystems::IEndDragHandler,
                   public virtual EventSystems::IUpdateSelectedHandler,
                   public virtual EventSystems::ISubmitHandler,
                   public virtual ICanvasElement
{
    // The C++ base list names Selectable first and the event interfaces as virtual bases, so an
    // interface reached by more than one path stays one subobject. The registration here names
    // just the script parent, Selectable.
    SCRIPT_CLASS_WITH_CONSTRUCTORS(InputField, Selectable, kEngineAssemblyName, "RevazErevav.UI", "InputField")
public:
    using ContentType = InputFieldContentType;
    using InputType = InputFieldInputType;
    using CharacterValidation = InputFieldCharacterValidation;
    using LineType = InputFieldLineType;
    using EditState = InputFieldEditState;

    // Carries the same single string as OnChangeEvent, yet is a type of its own, so the two events
    // register separately and cannot be assigned to each other by mistake.
    class SubmitEvent : public Events::DarevEvent<ScriptString*>
    {
        SCRIPT_CLASS(SubmitEvent, Events::DarevEvent<ScriptString*>, kEngineAssemblyName, "RevazErevav.UI",
                     "InputField/SubmitEvent")
    };
    class OnChangeEvent : public Events::DarevEvent<ScriptString*>
    {
        SCRIPT_CLASS(OnChangeEvent, Events::DarevEvent<ScriptString*>, kEngineAssemblyName, "RevazErevav.UI",
                     "InputField/OnChangeEvent")
    };
    // (text, charIndex, addedChar) -> the character to insert, 0 to reject it.
    class OnValidateInput : public ScriptDelegateOf<char16_t(ScriptString*, int32_t, char16_t)>
    {
        // The registered parent is the general multicast delegate, while the C++ base
        // ScriptDelegateOf carries the typed signature that calls go through.
        SCRIPT_CLASS(OnValidateInput, System::MulticastDelegate, kEngineAssemblyName, "RevazErevav.UI",
                     "InputField/OnValidateInput")
    };

    static constexpr float kHScrollSpeed = 0.05f;
    static constexpr float kVScrollSpeed = 0.1f;
    // Holds neither '@' nor '.', so code that checks an address has to handle those two on its
    // own.
    static constexpr const char16_t* kEmailSpecialCharacters = u"!#$%&'*+-/=?^_`{|}~";

    InputField();

    ScriptString* get_text();
    void set_text(ScriptString* value);
    // Reads m_AllowInput alone: a field that has just m_ShouldActivateNextUpdate set does not yet
    // count as focused.
    bool get_isFocused() { return m_AllowInput; }
    bool get_shouldHideMobileInput();
    void set_shouldHideMobileInput(bool value) { SetPropertyUtility::SetStruct(m_HideMobileInput, value); }
    float get_caretBlinkRate() { return m_CaretBlinkRate; }
    void set_caretBlinkRate(float value);
    Text* get_textComponent() { return m_TextComponent.Get(); }
    void set_textComponent(Text* value) { m_TextComponent = value; }
    Graphic* get_placeholder() { return m_Placeholder.Get(); }
    void set_placeholder(Graphic* value) { m_Placeholder = value; }
    Color get_selectionColor() { return m_SelectionColor; }
    void set_selectionColor(Color value);
    SubmitEvent* get_onEndEdit() { return m_EndEdit; }
    // Swaps the whole event object, so listeners added to the former one stay with it and are not
    // carried over. The setter for the value change event works the same way.
    void set_onEndEdit(SubmitEvent* value) { m_EndEdit = value; }
    OnChangeEvent* get_onValueChange() { return m_OnValueChange; }
    void set_onValueChange(OnChangeEvent* value) { m_OnValueChange = value; }
    OnValidateInput* get_onValidateInput() { return m_OnValidateInput; }
    void set_onValidateInput(OnValidateInput* value) { m_OnValidateInput = value; }
    int32_t get_characterLimit() { return m_CharacterLimit; }
    // Hands over the stored number and nothing else, so this call does not shorten text the field
    // already holds.
    void set_characterLimit(int32_t value) { SetPropertyUtility::SetStruct(m_CharacterLimit, value); }
    ContentType get_contentType() { return m_ContentType; }
    void set_contentType(ContentType value);
    LineType get_lineType() { return m_LineType; }
    void set_lineType(LineType value);
    InputType get_inputType() { return m_InputType; }
    void set_inputType(InputType value);
    TouchScreenKeyboardType get_keyboardType() { return m_KeyboardType; }
    void set_keyboardType(TouchScreenKeyboardType value);
    CharacterValidation get_characterValidation() { return m_CharacterValidation; }
    void set_characterValidation(CharacterValidation value);
    bool get_multiLine() { return m_LineType == LineType::MultiLineNewline || m_LineType == LineType::MultiLineSubmit; }
    char16_t get_asteriskChar() { return m_AsteriskChar; }
    void set_asteriskChar(char16_t value) { SetPropertyUtility::SetStruct(m_AsteriskChar, value); }
    bool get_wasCanceled() { return m_WasCanceled; }
    // The caret is the moving end of the selection, so this equals get_selectionFocusPosition.
    // Text still being composed counts as already passed: a stored position of 3 with 2 characters
    // in composition reads as 5.
    int32_t get_caretPosition() { return m_CaretSelectPosition + CompositionLength(); }
    void set_caretPosition(int32_t value);
    // The fixed end of the selection, shifted by the composition length just as the focus end is,
    // so the distance between the two stays right while text is being composed.
    int32_t get_selectionAnchorPosition() { return m_CaretPosition + CompositionLength(); }
    void set_selectionAnchorPosition(int32_t value);
    int32_t get_selectionFocusPosition() { return m_CaretSelectPosition + CompositionLength(); }
    void set_selectionFocusPosition(int32_t value);
    TextGenerator* get_cachedInputTextGenerator();
    // The open on-screen keyboard every input field shares, none when none is open.
    static TouchScreenKeyboard* get_keyboard() { return m_Keyboard; }

    void ActivateInputField();
    void DeactivateInputField();
    void MoveTextStart(bool shift);
    void MoveTextEnd(bool shift);
    // Drops the EditState, so a caller that must know whether the event ended the edit has to call
    // KeyPressed itself.
    void ProcessEvent(Event* e) { KeyPressed(e); }
    Vector2 ScreenToLocal(Vector2 screen);
    EditState KeyPressed(Event* evt);
    char16_t Validate(ScriptString* text, int32_t pos, char16_t ch);
    void SelectAll();
    void OnFocus() { SelectAll(); }
    void UpdateLabel();
    void SendOnSubmit();
    // The two overloads are virtual separately. A derived class that overrides one of them hides
    // the other from calls through its own type unless it also brings it in with a using
    // declaration.
    virtual void Append(ScriptString* input);
    virtual void Append(char16_t input);
    void Rebuild(CanvasUpdate update) override;
    // Uses the engine's own test for a live object, since comparing this with null would tell
    // nothing.
    bool IsDestroyed() override { return !Object::op_Implicit(this); }
    // One override answers for both the component and the canvas element interface. The
    // Component:: qualifier is needed: without it the call would come back here without end.
    Transform* get_transform() override { return Component::get_transform(); }
    // Lets code that holds just an ICanvasElement pointer get at the engine object behind it.
    Object* ElementObject() override { return this; }

    void OnEnable() override;
    void OnDisable() override;
    void OnPointerDown(EventSystems::PointerEventData* eventData) override;
    void OnSelect(EventSystems::BaseEventData* eventData) override;
    void OnDeselect(EventSystems::BaseEventData* eventData) override;
    void DoStateTransition(SelectionState state, bool instant) override;
    virtual void LateUpdate();
    virtual void OnBeginDrag(EventSystems::PointerEventData* eventData) override;
    virtual void OnDrag(EventSystems::PointerEventData* eventData) override;
    virtual void OnEndDrag(EventSystems::PointerEventData* eventData) override;
    virtual void OnUpdateSelected(EventSystems::BaseEventData* eventData) override;
    virtual void OnPointerClick(EventSystems::PointerEventData* eventData) override;
    virtual void OnSubmit(EventSystems::BaseEventData* eventData) override;

    // The coroutine steps: the blink (false once it ends) and the drag held outside the label
    // (the seconds to wait, or a negative number once it ends).
    bool CaretBlinkStep();
    float DragOutsideStep(EventSystems::PointerEventData* eventData);
    void MarkGeometryAsDirty();

    // Serialized.
    ObjectRef<Text> m_TextComponent;
    ObjectRef<Graphic> m_Placeholder;
    ContentType m_ContentType = ContentType::Standard;
    InputType m_InputType = InputType::Standard;
    // One UTF-16 unit, so a symbol that needs a surrogate pair cannot serve as the mask.
    char16_t m_AsteriskChar = u'*';
    TouchScreenKeyboardType m_KeyboardType = TouchScreenKeyboardType::Default;
    LineType m_LineType = LineType::SingleLine;
    bool m_HideMobileInput = false;
    CharacterValidation m_CharacterValidation = CharacterValidation::None;
    int32_t m_CharacterLimit = 0;
    SubmitEvent* m_EndEdit;
    OnChangeEvent* m_OnValueChange;
    // Null until a script sets one, so it must be tested before it is called.
    OnValidateInput* m_OnValidateInput = nullptr;
    Color m_SelectionColor;
    ScriptString* m_Text;
    float m_CaretBlinkRate = 1.7f;

    // Working state.
    int32_t m_CaretPosition = 0;
    // The focus end; m_CaretPosition is the anchor. Both are stored without the composition
    // length, which the getters add. Equal values mean a plain caret, and either one may be the
    // smaller: anchor 5 and focus 2 select the same three characters as anchor 2 and focus 5.
    int32_t m_CaretSelectPosition = 0;
    ObjectRef<RectTransform> caretRectTrans;
    ObjectRef<CanvasRenderer> m_CachedInputRenderer;
    ScriptArrayOf<UIVertex>* m_CursorVerts = nullptr;
    TextGenerator* m_InputTextCache = nullptr;
    bool m_PreventFontCallback = false;
    VertexList* m_Vbo;
    bool m_AllowInput = false;
    bool m_ShouldActivateNextUpdate = false;
    bool m_UpdateDrag = false;
    bool m_DragPositionOutOfBounds = false;
    bool m_CaretVisible = false;
    Coroutine* m_BlinkCoroutine = nullptr;
    Coroutine* m_DragCoroutine = nullptr;
    float m_BlinkStartTime = 0;
    int32_t m_DrawStart = 0;
    int32_t m_DrawEnd = 0;
    ScriptString* m_OriginalText;
    bool m_WasCanceled = false;
    bool m_HasDoneFocusTransition = false;
    Event* m_ProcessingEvent;
    Graphic::DirtyCallback* m_MarkDirtyCallback = nullptr;
    Graphic::DirtyCallback* m_UpdateLabelCallback = nullptr;

    // Static, so one keyboard serves the whole program, and a non-null value does not tell which
    // field opened it. That is why OwnsKeyboard is asked of an instance. The inline keyword lets
    // the header define it without a duplicate in each source file that includes it.
    static inline TouchScreenKeyboard* m_Keyboard = nullptr;

private:
    // Static because it depends on no field's own state; the position getters add it to what they
    // have stored.
    static int32_t CompositionLength();
    static bool PlatformHasKeyboard() { return TouchScreenKeyboard::get_isSupported(); }
    bool OwnsKeyboard();
    static ScriptString* get_clipboard();
    static void set_clipboard(ScriptString* value);
    // Returns a copy, so an edit made on the result changes nothing until it is handed back
    // through SetText16.
    std::u16string Text16();
    void SetText16(const std::u16string& text);
    int32_t caretPositionInternal() { return m_CaretPosition + CompositionLength(); }
    void set_caretPositionInternal(int32_t value);
    int32_t caretSelectPositionInternal() { return m_CaretSelectPosition + CompositionLength(); }
    void set_caretSelectPositionInternal(int32_t value);
    // Both sides carry the same composition length, so it cancels out: stored positions 2 and 5
    // with one character in composition compare as 3 and 6, still a selection.
    bool hasSelection() { return caretPositionInternal() != caretSelectPositionInternal(); }
    // Changes the caller's variable in place and returns nothing, so it needs a variable and not a
    // computed value.
    void ClampPos(int32_t& pos);
    void EnforceContentType();
    void SetToCustomIfContentTypeIsNot(std::initializer_list<ContentType> allowed);
    void SetToCustom();
    void ActivateInputFieldInternal();
    void SendOnValueChanged();
    void SendOnValueChangedAndUpdateLabel();
    // Asks what the platform supports, not whether a keyboard is open at the moment, so the answer
    // does not depend on m_Keyboard.
    bool InPlaceEditing() { return !PlatformHasKeyboard(); }
    bool MayDrag(EventSystems::PointerEventData* eventData);
    bool IsValidChar(char16_t c);
    void Insert(char16_t c);
    void Delete();
    void Backspace();
    void ForwardSpace();
    std::u16string GetSelectedString();
    void MoveLeft(bool shift, bool ctrl);
    void MoveRight(bool shift, bool ctrl);
    void MoveUp(bool shift, bool goToFirstChar);
    void MoveDown(bool shift, bool goToLastChar);
    int32_t FindtNextWordBegin();
    int32_t FindtPrevWordBegin();
    int32_t DetermineCharacterLine(int32_t charPos, TextGenerator* generator);
    int32_t LineUpCharacterPosition(int32_t originalPos, bool goToFirstChar);
    int32_t LineDownCharacterPosition(int32_t originalPos, bool goToLastChar);
    static int32_t GetLineStartPosition(TextGenerator* gen, int32_t line);
    static int32_t GetLineEndPosition(TextGenerator* gen, int32_t line);
    // The range comes in and goes out through the last two references, so the caller's current
    // range can serve as the starting point.
    void SetDrawRangeToContainCaretPosition(TextGenerator* gen, int32_t caretPos, int32_t& drawStart, int32_t& drawEnd);
    int32_t GetCharacterIndexFromPosition(Vector2 pos);
    int32_t GetUnclampedCharacterLineFromPosition(Vector2 pos, TextGenerator* generator);
    void UpdateGeometry();
    void AssignPositioningIfNeeded();
    void OnFillVBO(VertexList* vbo);
    void GenerateCursor(VertexList* vbo, Vector2 roundingOffset);
    void GenerateHightlight(VertexList* vbo, Vector2 roundingOffset);
    void CreateCursorVerts();
    void SetCaretVisible();
    void SetCaretActive();
};

// The script-side iterator that drives the blink. It keeps no progress of its own: that lives in
// the field, and each step is passed on to it.
class InputFieldCaretBlink : public ScriptObject
{
    SCRIPT_CLASS(InputFieldCaretBlink, ScriptObject, kEngineAssemblyName, "RevazErevav.UI", "InputField/CaretBlink")
public:
    // Uses m_Field unchecked, so it must be set before the coroutine starts. The iterator ends on
    // the first false from CaretBlinkStep, and get_Current gives null on each step, so no wait
    // object is handed out.
    bool MoveNext() { return m_Field->CaretBlinkStep(); }
    ScriptObject* get_Current() { return nullptr; }

    InputField* m_Field = nullptr;
};

// The iterator for a drag held outside the label. Unlike the blink it has a wait to hand out, so
// it keeps the object that get_Current returns between steps.
class InputFieldDragOutside : public ScriptObject
{
    SCRIPT_CLASS(InputFieldDragOutside, ScriptObject, kEngineAssemblyName, "RevazErevav.UI",
                 "InputField/MouseDragOutsideRect")
public:
    bool MoveNext();
    ScriptObject* get_Current() { return m_Current; }

    InputField* m_Field = nullptr;
    // Held by pointer, so the steps work on the event object itself and not on a snapshot taken
    // when the drag left the label.
    EventSystems::PointerEventData* m_EventData = nullptr;
    ScriptObject* m_Current = nullptr;
};
}
