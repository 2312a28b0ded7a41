// UIInput: the text field. It sits on a clickable object and edits the text of a label: the
// stored value with its default text, character validation (built-in rules or a callback),
// insertion at the selection, a character limit, change and submit lists under the class-wide
// `current`, and saving under a player-preferences key. While focused it shows a caret and the
// selection through two white texture widgets on the label, scrolls a single-line clamped label
// so the caret stays in view, and takes its text from the touch-screen keyboard on touch
// platforms or from typed characters and the composition string elsewhere. Password fields are
// shown masked and are never saved to or loaded from the preferences.
#pragma once

#include <cstdint>

#include "Kits/InterfaceToolkit/Controls/EventDelegate.h"
#include "Kits/InterfaceToolkit/Internal/ToolkitAssembly.h"
#include "Kits/InterfaceToolkit/Internal/WidgetPivot.h"
#include "Kits/InterfaceToolkit/UI/UILabel.h"
#include "Kits/InterfaceToolkit/UI/UITexture.h"
#include "Platform/ScriptRuntime/ScriptDelegate.h"
#include "ScriptEngine/Handheld.h"
#include "ScriptEngine/ObjectModel.h"
#include "ScriptEngine/Textures.h"
#include "ScriptEngine/Values/Vectors.h"

// (text so far, position, character) -> the character to add, 0 to add nothing.
class UIInputOnValidate : public ScriptDelegateOf<char16_t(ScriptString*, int32_t, char16_t)>
{
    SCRIPT_CLASS(UIInputOnValidate, System::MulticastDelegate, kInterfaceToolkitAssemblyName, "", "UIInput/OnValidate")
};

class UIInput : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(UIInput, RevazErevav::ScriptBehaviour, kInterfaceToolkitAssemblyName, "", "UIInput")
public:
    enum class InputType : int32_t
    {
        Standard = 0,
        AutoCorrect = 1,
        Password = 2,
    };
    enum class Validation : int32_t
    {
        None = 0,
        Integer = 1,
        Float = 2,
        Alphanumeric = 3,
        Username = 4,
        Name = 5,
    };
    // The touch-screen keyboard's own numbering.
    enum class KeyboardType : int32_t
    {
        Default = 0,
        ASCIICapable = 1,
        NumbersAndPunctuation = 2,
        URL = 3,
        NumberPad = 4,
        PhonePad = 5,
        NamePhonePad = 6,
        EmailAddress = 7,
    };
    // Kept for the data; no operation reads it.
    enum class OnReturnKey : int32_t
    {
        Default = 0,
        Submit = 1,
        NewLine = 2,
    };
    using OnValidate = UIInputOnValidate;
    using Pivot = UIWidgetPivot;

    UIInput();

    // The field whose onChange or onSubmit list is running.
    static inline RevazErevav::ObjectRef<UIInput> current;
    // The field that has the focus.
    static inline RevazErevav::ObjectRef<UIInput> selection;

    RevazErevav::ObjectRef<UILabel> label;
    InputType inputType;
    OnReturnKey onReturnKey;
    KeyboardType keyboardType;
    // Hides the touch-screen keyboard's own text line (single-line, non-password labels only).
    bool hideInput;
    bool selectAllTextOnFocus;
    Validation validation;
    // 0 or less: no limit.
    int32_t characterLimit;
    // The preferences key the value is kept under; empty keeps nothing.
    ScriptString* savedAs;
    // Older data: the object the down key goes to, turned into a key navigation link at Start.
    RevazErevav::ObjectRef<RevazErevav::GameObject> selectOnTab;
    RevazErevav::Color activeTextColor;
    RevazErevav::Color caretColor;
    RevazErevav::Color selectionColor;
    EventDelegate::List* onSubmit;
    EventDelegate::List* onChange;
    // When set it replaces the built-in validation.
    OnValidate* onValidate;

protected:
    ScriptString* mValue;
    ScriptString* mDefaultText;
    RevazErevav::Color mDefaultColor;
    float mPosition;
    bool mDoInit;
    Pivot mPivot;
    bool mLoadSavedValue;
    // Shared by every field: only one is edited at a time.
    static inline int32_t mDrawStart = 0;
    static inline ScriptString* mLastIME = nullptr;
    static inline RevazErevav::TouchScreenKeyboard* mKeyboard = nullptr;
    static inline bool mWaitForKeyboard = false;
    int32_t mSelectionStart;
    int32_t mSelectionEnd;
    RevazErevav::ObjectRef<UITexture> mHighlight;
    RevazErevav::ObjectRef<UITexture> mCaret;
    RevazErevav::ObjectRef<RevazErevav::Texture2D> mBlankTex;
    float mNextBlink;
    float mLastAlpha;
    ScriptString* mCached;
    // The frame of a focus gain still to be finished, -1 for none.
    int32_t mSelectMe;

public:
    ScriptString* get_value();
    void set_value(ScriptString* value);
    ScriptString* get_text() { return get_value(); }
    void set_text(ScriptString* value) { set_value(value); }
    ScriptString* get_defaultText();
    void set_defaultText(ScriptString* value);
    bool get_isSelected() { return selection.Get() == this; }
    void set_isSelected(bool value);
    bool get_selected() { return get_isSelected(); }
    void set_selected(bool value) { set_isSelected(value); }
    bool get_inputShouldBeHidden();
    UITexture* get_caret() { return mCaret.Get(); }
    int32_t get_cursorPosition();
    void set_cursorPosition(int32_t value);
    int32_t get_selectionStart();
    void set_selectionStart(int32_t value);
    int32_t get_selectionEnd();
    void set_selectionEnd(int32_t value);

    void Submit();
    // Replaces the selection; a backspace inside the text removes the character before the caret.
    virtual void Insert(ScriptString* text);
    void RemoveFocus() { set_isSelected(false); }
    void SaveValue() { SaveToPlayerPrefs(mValue); }
    void LoadValue();

    void Start();
    virtual void OnSelect(bool isSelected);
    virtual void Update();
    virtual void OnPress(bool isPressed);
    virtual void OnDrag(RevazErevav::Vector2 delta);
    void OnDisable() { Cleanup(); }
    // Hides the overlays and frees their texture.
    virtual void Cleanup();

protected:
    ScriptString* Validate(ScriptString* val);
    char16_t Validate(ScriptString* text, int32_t pos, char16_t ch);
    void DoBackspace();
    ScriptString* GetLeftText();
    ScriptString* GetRightText();
    ScriptString* GetSelection();
    void ExecuteOnChange();
    void SaveToPlayerPrefs(ScriptString* val);
    void Init();
    void UpdateLabel();
    void RestoreLabelPivot();
    void SetPivotToLeft();
    void SetPivotToRight();
    int32_t GetCharUnderMouse();

private:
    char16_t Filter(ScriptString* text, int32_t pos, char16_t ch);
    UITexture* MakeOverlay(RevazErevav::ObjectRef<UITexture>& overlay, const char* name);
};
SCRIPT_ENUM(UIInput::InputType, kInterfaceToolkitAssemblyName, "", "UIInput/InputType");
SCRIPT_ENUM(UIInput::Validation, kInterfaceToolkitAssemblyName, "", "UIInput/Validation");
SCRIPT_ENUM(UIInput::KeyboardType, kInterfaceToolkitAssemblyName, "", "UIInput/KeyboardType");
SCRIPT_ENUM(UIInput::OnReturnKey, kInterfaceToolkitAssemblyName, "", "UIInput/OnReturnKey");

// Scene data may hold it; it does nothing of its own.
class UIInputOnGUI : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(UIInputOnGUI, RevazErevav::ScriptBehaviour, kInterfaceToolkitAssemblyName, "", "UIInputOnGUI")
};
