/*
 * Turns key presses, on-screen keyboard text and IME input into a filtered string, drawn on a
 * label with caret and highlight. OnSelect marks the field, Update finishes the focus in a later
 * frame and then polls for input. Edits go through Insert or set_value, which filter the
 * characters, store mValue, redraw with UpdateLabel and raise onChange. Init reads the label's own
 * text, colour and pivot on first use, before UpdateLabel overwrites them. The draw start,
 * keyboard and last composition are static, so the fields share one set.
 */
#include "Kits/InterfaceToolkit/Controls/UIInput.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "Kits/InterfaceToolkit/Events/UICamera.h"
#include "Kits/InterfaceToolkit/Events/UIKeyNavigation.h"
#include "Kits/InterfaceToolkit/Internal/RIRIMath.h"
#include "Kits/InterfaceToolkit/Internal/RIRITools.h"
#include "Kits/InterfaceToolkit/Internal/RealTime.h"
#include "ScriptEngine/Application.h"
#include "ScriptEngine/Attributes.h"
#include "ScriptEngine/Debug.h"
#include "ScriptEngine/Input.h"
#include "ScriptEngine/PlayerPrefs.h"
#include "ScriptEngine/Rendering.h"
#include "ScriptEngine/Screen.h"
#include "ScriptEngine/Time.h"
#include "ScriptEngine/Transform.h"
#include "ScriptEngine/Values/Plane.h"

using RevazErevav::Color;
using RevazErevav::GameObject;
using RevazErevav::Input;
using RevazErevav::KeyCode;
using RevazErevav::Object;
using RevazErevav::PlayerPrefs;
using RevazErevav::RuntimePlatform;
using RevazErevav::TouchScreenKeyboard;
using RevazErevav::TouchScreenKeyboardType;
using RevazErevav::Vector2;
using RevazErevav::Vector3;

namespace
{
std::u16string_view FieldView(const ScriptString* s)
{
    // Null reads as empty text here, so FieldSame treats a null and an empty string as equal. The
    // view borrows the string's characters and owns nothing.
    if (s == nullptr)
        return {};
    return std::u16string_view(s->GetChars(), static_cast<std::size_t>(s->GetLength()));
}

ScriptString* FieldStr(std::u16string_view s)
{
    return ScriptRuntime::StringNewUTF16(s.data(), static_cast<int32_t>(s.size()));
}

int32_t FieldLength(const ScriptString* s)
{
    return s == nullptr ? 0 : s->GetLength();
}

bool FieldIsEmpty(const ScriptString* s)
{
    return FieldLength(s) == 0;
}

bool FieldSame(const ScriptString* a, const ScriptString* b)
{
    return FieldView(a) == FieldView(b);
}

// Every two-character sequence of backslash and `letter` turned into `replacement`.
std::u16string FieldReplaceEscape(std::u16string_view text, char16_t letter, char16_t replacement)
{
    std::u16string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        // One pass from left to right: the four characters a, backslash, n, b become three with a
        // newline in the middle. A backslash at the very end has no letter after it and is kept.
        if (text[i] == u'\\' && i + 1 < text.size() && text[i + 1] == letter)
        {
            out.push_back(replacement);
            ++i;
        }
        else
            out.push_back(text[i]);
    }
    return out;
}

bool FieldIsTouchPlatform()
{
    // Decides how Update takes focus: these platforms open a TouchScreenKeyboard, the others
    // switch on the IME and read typed characters.
    switch (RevazErevav::Application::get_platform())
    {
    case RuntimePlatform::IPhonePlayer:
    case RuntimePlatform::Android:
    case RuntimePlatform::MetroPlayerX86:
    case RuntimePlatform::MetroPlayerX64:
    case RuntimePlatform::MetroPlayerARM:
    case RuntimePlatform::WP8Player:
    case RuntimePlatform::BB10Player: return true;
    default: return false;
    }
}

bool FieldIsDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

bool FieldIsLower(char16_t c)
{
    return c >= u'a' && c <= u'z';
}

bool FieldIsUpper(char16_t c)
{
    return c >= u'A' && c <= u'Z';
}
}

// The label is left alone here; mDoInit stays true until Init finds a label to read. An mSelectMe
// of -1 means that no focus is waiting to be finished.
UIInput::UIInput()
    : inputType(InputType::Standard), onReturnKey(OnReturnKey::Default), keyboardType(KeyboardType::Default),
      hideInput(false), selectAllTextOnFocus(true), validation(Validation::None), characterLimit(0),
      savedAs(nullptr), activeTextColor(Color(1.0f, 1.0f, 1.0f, 1.0f)), caretColor(Color(1.0f, 1.0f, 1.0f, 0.8f)),
      selectionColor(Color(1.0f, 223.0f / 255.0f, 141.0f / 255.0f, 0.5f)),
      onSubmit(ScriptNew<EventDelegate::List>()), onChange(ScriptNew<EventDelegate::List>()), onValidate(nullptr),
      mValue(nullptr), mDefaultText(FieldStr(u"")), mDefaultColor(Color(1.0f, 1.0f, 1.0f, 1.0f)), mPosition(0.0f),
      mDoInit(true), mPivot(Pivot::TopLeft), mLoadSavedValue(true), mSelectionStart(0), mSelectionEnd(0),
      mNextBlink(0.0f), mLastAlpha(0.0f), mCached(FieldStr(u"")), mSelectMe(-1)
{
}

ScriptString* UIInput::get_value()
{
    if (mDoInit)
        Init();
    return mValue;
}

void UIInput::set_value(ScriptString* value)
{
    if (mDoInit)
        Init();
    // The draw start belongs to whichever field was drawn last, so a new value starts again from
    // its first character and UpdateLabel scrolls from there.
    mDrawStart = 0;
    if (RevazErevav::Application::get_platform() == RuntimePlatform::BB10Player && value != nullptr)
        value = FieldStr(FieldReplaceEscape(FieldView(value), u'b', u'\b'));
    ScriptString* v = Validate(value);
    // The keyboard text and mCached change together. Update compares the two, so it won't take
    // this assignment for something the user typed.
    if (get_isSelected() && mKeyboard != nullptr && !FieldSame(mCached, v))
    {
        mKeyboard->set_text(v);
        mCached = v;
    }
    // Equal text ends here with no redraw, save or onChange. A null mValue is still replaced by
    // the empty string, so later readers get a real object.
    if (FieldSame(mValue, v))
    {
        if (mValue == nullptr)
            mValue = v;
        return;
    }
    mValue = v;
    // A value assigned before Start wins over the stored one, because Start loads from the
    // preferences only while this flag is set.
    mLoadSavedValue = false;
    // While the field is selected the caret jumps to the end and saving waits for Submit. An
    // unselected field has no submit to wait for and saves at once.
    if (get_isSelected())
    {
        mSelectionStart = FieldLength(v);
        mSelectionEnd = mSelectionStart;
    }
    else
        SaveToPlayerPrefs(v);
    UpdateLabel();
    ExecuteOnChange();
}

ScriptString* UIInput::get_defaultText()
{
    if (mDoInit)
        Init();
    return mDefaultText;
}

void UIInput::set_defaultText(ScriptString* value)
{
    if (mDoInit)
        Init();
    mDefaultText = value;
    UpdateLabel();
}

void UIInput::set_isSelected(bool value)
{
    // Selection goes through UICamera rather than being set here. Deselecting acts only if this
    // field holds the selection, so it can't take the focus from another object.
    if (value)
        UICamera::set_selectedObject(get_gameObject());
    else if (get_isSelected())
        UICamera::set_selectedObject(nullptr);
}

bool UIInput::get_inputShouldBeHidden()
{
    // Hiding the platform's own input box needs a single-line label and no password. The result
    // also decides whether this field draws its own caret or leaves editing to the keyboard.
    return hideInput && label && !label->get_multiLine() && inputType != InputType::Password;
}

int32_t UIInput::get_cursorPosition()
{
    // While the platform keyboard shows its own box, its caret isn't tracked: the cursor counts as
    // the end of the text and the selection start as 0.
    if (mKeyboard != nullptr && !get_inputShouldBeHidden())
        return FieldLength(get_value());
    return get_isSelected() ? mSelectionEnd : FieldLength(get_value());
}

void UIInput::set_cursorPosition(int32_t value)
{
    // The position is stored as given, without clamping; GetLeftText, GetRightText and
    // GetSelection bring it into range when they cut the text.
    if (!get_isSelected() || (mKeyboard != nullptr && !get_inputShouldBeHidden()))
        return;
    mSelectionEnd = value;
    UpdateLabel();
}

int32_t UIInput::get_selectionStart()
{
    if (mKeyboard != nullptr && !get_inputShouldBeHidden())
        return 0;
    return get_isSelected() ? mSelectionStart : FieldLength(get_value());
}

void UIInput::set_selectionStart(int32_t value)
{
    if (!get_isSelected() || (mKeyboard != nullptr && !get_inputShouldBeHidden()))
        return;
    mSelectionStart = value;
    UpdateLabel();
}

int32_t UIInput::get_selectionEnd()
{
    return get_cursorPosition();
}

void UIInput::set_selectionEnd(int32_t value)
{
    set_cursorPosition(value);
}

ScriptString* UIInput::Validate(ScriptString* val)
{
    // Null and empty both give a new empty string, so the result is never null.
    if (FieldIsEmpty(val))
        return FieldStr(u"");
    std::u16string t;
    t.reserve(static_cast<std::size_t>(FieldLength(val)));
    // Each character is judged against the text kept so far, not against the raw input. With
    // Integer, "1-2a" becomes "12": the minus is no longer first and the letter is dropped.
    for (char16_t c : FieldView(val))
    {
        const char16_t kept = Filter(FieldStr(t), static_cast<int32_t>(t.size()), c);
        if (kept != 0)
            t.push_back(kept);
    }
    // The limit applies after filtering, so rejected characters don't use up room.
    if (characterLimit > 0 && static_cast<int32_t>(t.size()) > characterLimit)
        t.resize(static_cast<std::size_t>(characterLimit));
    return FieldStr(t);
}

char16_t UIInput::Filter(ScriptString* text, int32_t pos, char16_t ch)
{
    // A custom onValidate replaces the built-in rule instead of adding to it. In either case a
    // result of 0 drops the character, and another character may be returned in its place.
    if (onValidate != nullptr)
        return onValidate->Invoke(text, pos, ch);
    if (validation != Validation::None)
        return Validate(text, pos, ch);
    return ch;
}

char16_t UIInput::Validate(ScriptString* text, int32_t pos, char16_t ch)
{
    // A disabled component filters nothing.
    if (validation == Validation::None || !get_enabled())
        return ch;
    const std::u16string_view t = FieldView(text);
    const bool hasMinus = t.find(u'-') != std::u16string_view::npos;
    switch (validation)
    {
    // A minus is accepted only in front and once, a point once and only for Float: "-1.5.2"
    // becomes "-1.52".
    case Validation::Integer:
    case Validation::Float:
        if (FieldIsDigit(ch))
            return ch;
        if (ch == u'-' && pos == 0 && !hasMinus)
            return ch;
        if (validation == Validation::Float && ch == u'.' && t.find(u'.') == std::u16string_view::npos)
            return ch;
        return 0;
    case Validation::Alphanumeric:
        return FieldIsLower(ch) || FieldIsUpper(ch) || FieldIsDigit(ch) ? ch : 0;
    case Validation::Username:
        // Capitals are folded to lower case rather than refused: "Ab_1" becomes "ab1".
        if (FieldIsUpper(ch))
            return static_cast<char16_t>(ch - u'A' + u'a');
        return FieldIsLower(ch) || FieldIsDigit(ch) ? ch : 0;
    case Validation::Name: {
        const int32_t last = static_cast<int32_t>(t.size()) - 1;
        // Callers in this file append, so pos equals the length and the clamp makes both
        // neighbours the last character kept. Empty text acts as if a space came before, which
        // capitalises the first letter.
        const char16_t before = t.empty() ? u' ' : t[static_cast<std::size_t>(std::clamp(pos, 0, last))];
        const char16_t after = t.empty() ? u'\n' : t[static_cast<std::size_t>(std::clamp(pos + 1, 0, last))];
        // Letters take their case from what stands before them: "jOHN smith" becomes "John Smith".
        // After an apostrophe a capital is kept and a small letter stays small, so both "O'Brien"
        // and "O'brien" pass.
        if (FieldIsLower(ch))
            return before == u' ' ? static_cast<char16_t>(ch - u'a' + u'A') : ch;
        if (FieldIsUpper(ch))
            return before == u' ' || before == u'\'' ? ch : static_cast<char16_t>(ch - u'A' + u'a');
        if (ch == u'\'')
        {
            // One apostrophe is allowed in the whole text, and it must follow a letter.
            if (before != u' ' && before != u'\'' && after != u'\'' && t.find(u'\'') == std::u16string_view::npos)
                return ch;
            return 0;
        }
        if (ch == u' ')
        {
            // A space must follow a letter, which rules out leading and doubled spaces.
            if (before != u' ' && before != u'\'' && after != u' ' && after != u'\'')
                return ch;
            return 0;
        }
        return 0;
    }
    case Validation::None: break;
    }
    return ch;
}

ScriptString* UIInput::GetLeftText()
{
    // The selection may run backwards, with its end before its start, so the smaller of the two
    // marks the left part.
    const int32_t min = std::min(mSelectionStart, mSelectionEnd);
    if (FieldIsEmpty(mValue) || min < 0)
        return FieldStr(u"");
    return FieldStr(FieldView(mValue).substr(0, static_cast<std::size_t>(min)));
}

ScriptString* UIInput::GetRightText()
{
    const int32_t max = std::max(mSelectionStart, mSelectionEnd);
    // This test also keeps substr in range, since a start beyond the length would throw.
    if (FieldIsEmpty(mValue) || max >= FieldLength(mValue))
        return FieldStr(u"");
    return FieldStr(FieldView(mValue).substr(static_cast<std::size_t>(std::max(max, 0))));
}

ScriptString* UIInput::GetSelection()
{
    if (FieldIsEmpty(mValue) || mSelectionStart == mSelectionEnd)
        return FieldStr(u"");
    const int32_t length = FieldLength(mValue);
    // Both ends are clamped, so positions left over from a longer value still give a valid cut.
    const int32_t min = std::clamp(std::min(mSelectionStart, mSelectionEnd), 0, length);
    const int32_t max = std::clamp(std::max(mSelectionStart, mSelectionEnd), 0, length);
    return FieldStr(FieldView(mValue).substr(static_cast<std::size_t>(min), static_cast<std::size_t>(max - min)));
}

// Replaces the selection by rebuilding the value from the left part, the new text and the right
// part. With "12345" and a selection from 1 to 3, inserting "9" gives "1945" with the caret at 2.
// An empty text simply deletes the selection.
void UIInput::Insert(ScriptString* text)
{
    const std::u16string_view right = FieldView(GetRightText());
    std::u16string t(FieldView(GetLeftText()));
    const int32_t rightLength = static_cast<int32_t>(right.size());
    for (char16_t c : FieldView(text))
    {
        // A backspace delivered with the text takes back the character before the caret.
        if (c == u'\b')
        {
            if (!t.empty())
                t.pop_back();
            continue;
        }
        // The right part counts towards the limit. With a limit of 5 and two characters on each
        // side, one more fits and the rest of the input is dropped.
        if (characterLimit > 0 && static_cast<int32_t>(t.size()) + rightLength >= characterLimit)
            break;
        const char16_t kept = Filter(FieldStr(t), static_cast<int32_t>(t.size()), c);
        if (kept != 0)
            t.push_back(kept);
    }
    // The caret is fixed before the right part is added, so it ends up just behind the inserted
    // text.
    mSelectionStart = static_cast<int32_t>(t.size());
    mSelectionEnd = mSelectionStart;
    // The right part is filtered again, because what comes before it has changed and the rules
    // depend on that.
    for (char16_t c : right)
    {
        const char16_t kept = Filter(FieldStr(t), static_cast<int32_t>(t.size()), c);
        if (kept != 0)
            t.push_back(kept);
    }
    // mValue is written directly and not through set_value, which would move the caret to the end.
    // Nothing is saved to the preferences here.
    mValue = FieldStr(t);
    UpdateLabel();
    ExecuteOnChange();
}

void UIInput::DoBackspace()
{
    if (FieldIsEmpty(mValue))
        return;
    // Without a selection, the end moves one to the left so that Insert has one character to
    // remove: in "abc" with the caret at 3 the range becomes 3 to 2 and "ab" remains. An existing
    // selection is removed as it is.
    if (mSelectionStart == mSelectionEnd)
    {
        if (mSelectionStart < 1)
            return;
        --mSelectionEnd;
    }
    Insert(FieldStr(u""));
}

void UIInput::Submit()
{
    if (!RIRITools::GetActive(this))
        return;
    if (mDoInit)
        Init();
    // A handler that calls Submit again doesn't start onSubmit a second time, because current is
    // still set.
    if (!current)
    {
        current = this;
        EventDelegate::Execute(onSubmit);
        current = nullptr;
    }
    // Saving comes after the handlers, so a value they change or clear is the one stored.
    SaveToPlayerPrefs(mValue);
}

void UIInput::ExecuteOnChange()
{
    // Submit sets the same static, so edits made inside an onSubmit or onChange handler raise no
    // further onChange, in this field or another. That stops handlers from calling each other
    // endlessly.
    if (!current && EventDelegate::IsValid(onChange))
    {
        current = this;
        EventDelegate::Execute(onChange);
        current = nullptr;
    }
}

void UIInput::SaveToPlayerPrefs(ScriptString* val)
{
    // A password stays out of the preferences file.
    if (FieldIsEmpty(savedAs) || inputType == InputType::Password)
        return;
    // Empty text removes the key, so the next LoadValue falls back to the serialized text.
    if (FieldIsEmpty(val))
        PlayerPrefs::DeleteKey(savedAs);
    else
        PlayerPrefs::SetString(savedAs, val);
}

void UIInput::Start()
{
    // Turns selectOnTab into a UIKeyNavigation entry. A navigation component already on the object
    // keeps its own settings.
    if (selectOnTab)
    {
        if (!Object::op_Implicit(GetComponent<UIKeyNavigation>()))
            get_gameObject()->AddComponent<UIKeyNavigation>()->onDown = selectOnTab.Get();
        selectOnTab = nullptr;
    }
    // Both branches end in set_value, so the starting text is filtered like any other and a
    // typed-out backslash and n becomes a line break.
    if (mLoadSavedValue && !FieldIsEmpty(savedAs) && inputType != InputType::Password)
        LoadValue();
    else
        set_value(FieldStr(FieldReplaceEscape(FieldView(mValue), u'n', u'\n')));
}

void UIInput::LoadValue()
{
    if (FieldIsEmpty(savedAs) || inputType == InputType::Password)
        return;
    ScriptString* val = FieldStr(FieldReplaceEscape(FieldView(mValue), u'n', u'\n'));
    // Clearing mValue first lets set_value see non-empty text as a change, so the label is redrawn
    // and onChange raised even if the stored text equals the serialized one.
    mValue = FieldStr(u"");
    set_value(PlayerPrefs::HasKey(savedAs) ? PlayerPrefs::GetString(savedAs) : val);
}

void UIInput::Init()
{
    // Without a label the flag stays set, and a later call tries again.
    if (!mDoInit || !label)
        return;
    // The flag must drop first: UpdateLabel, called at the end, would otherwise call Init again.
    mDoInit = false;
    // The text and colour set up on the label become the placeholder, so they have to be read
    // before UpdateLabel writes over them.
    mDefaultText = label->get_text();
    mDefaultColor = label->get_color();
    label->set_supportEncoding(false);
    if (label->get_alignment() == RIRITextAlignment::Justified)
    {
        label->set_alignment(RIRITextAlignment::Left);
        RevazErevav::Debug::LogWarning(
            FieldStr(u"Input fields using labels with justified alignment are not supported at this time"), this);
    }
    // The pivot to return to; scrolling switches the label's pivot to the left or right for a
    // time.
    mPivot = label->get_pivot();
    mPosition = label->get_cachedTransform()->get_localPosition().x;
    UpdateLabel();
}

// Creates the overlay on first use and reuses it afterwards. The texture is set again on reuse
// because Cleanup destroys the old one, and the pivot because scrolling may have changed it.
UITexture* UIInput::MakeOverlay(RevazErevav::ObjectRef<UITexture>& overlay, const char* name)
{
    if (!overlay)
    {
        UITexture* made = RIRITools::AddWidget<UITexture>(label->get_cachedGameObject());
        made->set_name(ScriptRuntime::StringNewUTF8(name));
        made->set_mainTexture(mBlankTex.Get());
        made->fillGeometry = false;
        made->set_pivot(label->get_pivot());
        made->SetAnchor(label->get_cachedTransform());
        overlay = made;
    }
    else
    {
        overlay->set_pivot(label->get_pivot());
        overlay->set_mainTexture(mBlankTex.Get());
        overlay->MarkAsChanged();
        overlay->set_enabled(true);
    }
    return overlay.Get();
}

// Builds the visible text from the value, the password mask, the IME composition and the scroll
// position, then places caret and highlight over it. It changes what is shown, never mValue.
void UIInput::UpdateLabel()
{
    if (!label)
        return;
    if (mDoInit)
        Init();
    const bool focused = get_isSelected();
    ScriptString* full = get_value();
    ScriptString* composition = Input::get_compositionString();
    // Text still being composed counts as content, so the placeholder and its colour don't return
    // in the middle of a composition.
    const bool empty = FieldIsEmpty(full) && FieldIsEmpty(composition);
    label->set_color(empty && !focused ? mDefaultColor : activeTextColor);

    std::u16string shown;
    if (empty)
    {
        if (!focused)
            shown = FieldView(mDefaultText);
        RestoreLabelPivot();
    }
    else
    {
        if (inputType == InputType::Password)
        {
            char16_t mask = u'*';
            UIFont* font = label->get_bitmapFont();
            if (Object::op_Implicit(font))
            {
                // A bitmap font without a glyph for the asterisk would show nothing, so the mask
                // falls back to x.
                BMFont* bm = font->get_bmFont();
                if (bm != nullptr && bm->GetGlyph(42) == nullptr)
                    mask = u'x';
            }
            shown.assign(static_cast<std::size_t>(FieldLength(full)), mask);
        }
        else
            shown = FieldView(full);

        // The cursor is capped at the text length, which keeps the insertion of the composition in
        // range.
        const int32_t sel = focused ? std::min(static_cast<int32_t>(shown.size()), get_cursorPosition()) : 0;
        if (focused)
            shown.insert(static_cast<std::size_t>(std::max(sel, 0)), FieldView(composition));

        // Scrolls a single-line label. Say 20 characters need a draw start of 8 to show their end:
        // with the caret at 20 drawing starts at 8, held to the right. Moving the caret to 5 puts
        // it left of the window, so drawing starts at 5, held to the left. While the caret stays
        // inside the window, nothing scrolls.
        if (focused && label->get_overflowMethod() == UILabel::Overflow::ClampContent && label->get_maxLineCount() == 1)
        {
            const int32_t offset = label->CalculateOffsetToFit(FieldStr(shown));
            if (offset == 0)
            {
                mDrawStart = 0;
                RestoreLabelPivot();
            }
            else if (sel < mDrawStart)
            {
                mDrawStart = sel;
                SetPivotToLeft();
            }
            else if (offset < mDrawStart)
            {
                // After a deletion the text fits from an earlier character on, so the window moves
                // back to fill the label.
                mDrawStart = offset;
                SetPivotToLeft();
            }
            else
            {
                // Measures just the text before the caret, to learn how far the window must move
                // for the caret to be visible.
                const int32_t before = label->CalculateOffsetToFit(FieldStr(std::u16string_view(shown).substr(
                    0, static_cast<std::size_t>(std::clamp(sel, 0, static_cast<int32_t>(shown.size()))))));
                if (before > mDrawStart)
                {
                    mDrawStart = before;
                    SetPivotToRight();
                }
            }
            if (mDrawStart != 0)
                shown.erase(0, std::min(static_cast<std::size_t>(mDrawStart), shown.size()));
        }
        else
        {
            mDrawStart = 0;
            RestoreLabelPivot();
        }
    }
    label->set_text(FieldStr(shown));

    if (focused && (mKeyboard == nullptr || get_inputShouldBeHidden()))
    {
        // The label holds only the visible part, so positions are shifted by the draw start: 10
        // becomes 2 when drawing starts at 8. The result is negative when the selection begins
        // left of the window.
        const int32_t start = mSelectionStart - mDrawStart;
        const int32_t end = mSelectionEnd - mDrawStart;
        if (!mBlankTex)
        {
            // A plain white texture lets the overlays take exactly the colours handed to
            // PrintOverlay.
            auto* tex = ScriptNew<RevazErevav::Texture2D>(2, 2, RevazErevav::TextureFormat::ARGB32, false);
            ScriptArrayOf<Color>* white = ScriptNewArray<Color>(4);
            for (int32_t i = 0; i < 4; ++i)
                (*white)[i] = Color(1.0f, 1.0f, 1.0f, 1.0f);
            tex->SetPixels(white);
            tex->Apply();
            mBlankTex = tex;
        }
        if (start != end)
            MakeOverlay(mHighlight, "Input Highlight");
        UITexture* caret = MakeOverlay(mCaret, "Input Caret");
        label->PrintOverlay(start, end, caret->geometry, start != end ? mHighlight->geometry : nullptr, caretColor,
                            selectionColor);
        // A selection scrolled wholly out of view yields no vertices, and its highlight is
        // switched off.
        if (start != end)
            mHighlight->set_enabled(mHighlight->geometry->get_hasVertices());
        else if (mHighlight)
            mHighlight->set_enabled(false);
        // Restarting the blink keeps the caret visible for half a second after each redraw, so it
        // doesn't vanish during typing.
        mNextBlink = RealTime::get_time() + 0.5f;
        mLastAlpha = label->finalAlpha;
    }
    else
        Cleanup();
}

void UIInput::RestoreLabelPivot()
{
    if (label && label->get_pivot() != mPivot)
        label->set_pivot(mPivot);
}

void UIInput::SetPivotToLeft()
{
    // Starts from the original pivot, not the current one, and replaces only the horizontal part,
    // so the vertical placement survives repeated scrolling.
    Vector2 po = RIRIMath::GetPivotOffset(mPivot);
    po.x = 0.0f;
    label->set_pivot(RIRIMath::GetPivot(po));
}

void UIInput::SetPivotToRight()
{
    Vector2 po = RIRIMath::GetPivotOffset(mPivot);
    po.x = 1.0f;
    label->set_pivot(RIRIMath::GetPivot(po));
}

void UIInput::OnSelect(bool isSelected)
{
    if (isSelected)
    {
        selection = this;
        if (mDoInit)
            Init();
        // Only the frame number is noted here; Update opens the keyboard or IME in a later frame.
        if (label && RIRITools::GetActive(this))
            mSelectMe = RevazErevav::Time::get_frameCount();
        return;
    }
    if (mDoInit)
        Init();
    if (label && RIRITools::GetActive(this))
    {
        if (mKeyboard != nullptr)
        {
            mWaitForKeyboard = false;
            mKeyboard->set_active(false);
            mKeyboard = nullptr;
        }
        // The text set here is provisional: UpdateLabel below runs once selection is cleared and
        // decides what stays, including the mask of a password.
        if (FieldIsEmpty(mValue))
        {
            label->set_text(mDefaultText);
            label->set_color(mDefaultColor);
        }
        else
            label->set_text(mValue);
        Input::set_imeCompositionMode(RevazErevav::IMECompositionMode::Auto);
        RestoreLabelPivot();
    }
    selection = nullptr;
    UpdateLabel();
}

void UIInput::Update()
{
    if (!get_isSelected())
        return;
    if (mDoInit)
        Init();
    if (mWaitForKeyboard)
    {
        // A keyboard that is still opening reports itself inactive. Without this wait, the check
        // further down would take it for closed, submit the field and drop the focus.
        if (mKeyboard != nullptr && !mKeyboard->get_active())
            return;
        mWaitForKeyboard = false;
    }
    // Runs once per selection, in the first Update of a frame other than the one in which the
    // field was selected.
    if (mSelectMe != -1 && mSelectMe != RevazErevav::Time::get_frameCount())
    {
        mSelectMe = -1;
        mSelectionEnd = FieldLength(mValue);
        mDrawStart = 0;
        mSelectionStart = selectAllTextOnFocus ? 0 : mSelectionEnd;
        if (label)
            label->set_color(activeTextColor);
        if (FieldIsTouchPlatform())
        {
            ScriptString* initial;
            TouchScreenKeyboardType type;
            if (get_inputShouldBeHidden())
            {
                TouchScreenKeyboard::set_hideInput(true);
                type = static_cast<TouchScreenKeyboardType>(keyboardType);
                // The hidden keyboard holds a single bar as a marker. With empty text a press of
                // delete would change nothing and go unnoticed.
                initial = FieldStr(u"|");
            }
            else
            {
                TouchScreenKeyboard::set_hideInput(false);
                type = inputType == InputType::Password ? TouchScreenKeyboardType::Default
                                                          : static_cast<TouchScreenKeyboardType>(keyboardType);
                initial = mValue != nullptr ? mValue : FieldStr(u"");
                // The platform's box manages its own selection, so this one collapses to the end.
                mSelectionStart = mSelectionEnd;
            }
            mWaitForKeyboard = true;
            if (inputType == InputType::Password)
                mKeyboard = TouchScreenKeyboard::Open(initial, type, false, false, true);
            else
                mKeyboard = TouchScreenKeyboard::Open(
                    initial, type, !get_inputShouldBeHidden() && inputType == InputType::AutoCorrect,
                    label && label->get_multiLine() && !hideInput, false, false, get_defaultText());
        }
        else if (label)
        {
            Input::set_imeCompositionMode(RevazErevav::IMECompositionMode::On);
            // Places the IME window at the label's first corner, in screen points if there is a
            // camera. The height is then flipped: on a screen 720 high, 100 becomes 620.
            Vector3 corner = (*label->get_worldCorners())[0];
            Vector2 pos(corner.x, corner.y);
            RevazErevav::Camera* cam = UICamera::current != nullptr ? UICamera::current->get_cachedCamera() : nullptr;
            if (Object::op_Implicit(cam))
            {
                const Vector3 screen = cam->WorldToScreenPoint(corner);
                pos = Vector2(screen.x, screen.y);
            }
            pos.y = static_cast<float>(RevazErevav::Screen::get_height()) - pos.y;
            Input::set_compositionCursorPos(pos);
        }
        UpdateLabel();
        // Characters typed in this same frame are still handled below, so the first key isn't
        // lost.
        if (FieldIsEmpty(Input::get_inputString()))
            return;
    }

    if (mKeyboard != nullptr)
    {
        ScriptString* k = mKeyboard->get_text();
        if (get_inputShouldBeHidden())
        {
            // Anything but the bar is an edit: "|a" inserts "a", and empty text means the bar was
            // deleted and counts as one backspace. The bar is then put back for the next key.
            if (!FieldSame(k, FieldStr(u"|")))
            {
                if (!FieldIsEmpty(k))
                    Insert(FieldStr(FieldView(k).substr(1)));
                else
                    DoBackspace();
                mKeyboard->set_text(FieldStr(u"|"));
            }
        }
        else if (!FieldSame(mCached, k))
        {
            // The raw text is cached before set_value, which compares the filtered text with it.
            // With Integer, "12a" differs from "12", so the cleaned text is sent back to the
            // keyboard.
            mCached = k;
            set_value(k);
        }
        // Closing counts as submitting unless the user cancelled. The submit comes before the
        // focus is given up, so its handlers still run on a selected field.
        if (mKeyboard->get_done() || !mKeyboard->get_active())
        {
            if (!mKeyboard->get_wasCanceled())
                Submit();
            mKeyboard = nullptr;
            set_isSelected(false);
            mCached = FieldStr(u"");
        }
    }
    else
    {
        ScriptString* ime = Input::get_compositionString();
        ScriptString* typed = Input::get_inputString();
        // Characters are taken only when no composition is open, since until then the IME may
        // still change them.
        if (FieldIsEmpty(ime) && !FieldIsEmpty(typed))
        {
            for (char16_t c : std::u16string(FieldView(typed)))
            {
                // Control characters, among them backspace, tab and return, are not inserted as
                // text, nor are the codes from 0xF700 to 0xF703.
                if (c < u' ' || (c >= 0xF700 && c <= 0xF703))
                    continue;
                // Inserted one by one, so onChange is raised for each character.
                Insert(FieldStr(std::u16string_view(&c, 1)));
            }
        }
        if (!FieldSame(mLastIME, ime))
        {
            // While composing, the end lies behind value and composition together: three
            // characters plus two composed give 5. When the composition ends, the selection
            // collapses to its start.
            mSelectionEnd = FieldIsEmpty(ime) ? mSelectionStart : FieldLength(get_value()) + FieldLength(ime);
            mLastIME = ime;
            UpdateLabel();
            // Listeners are told of a changed composition even though mValue is still the same.
            ExecuteOnChange();
        }
    }

    if (mCaret && mNextBlink <= RealTime::get_time())
    {
        mNextBlink = RealTime::get_time() + 0.5f;
        mCaret->set_enabled(!mCaret->get_enabled());
    }
    // The overlays were drawn with the label's earlier alpha, so a fade needs a redraw to carry
    // them along.
    if (get_isSelected() && label && mLastAlpha != label->finalAlpha)
        UpdateLabel();
}

void UIInput::OnPress(bool isPressed)
{
    if (!isPressed || !get_isSelected() || !label)
        return;
    if (UICamera::currentScheme != UICamera::ControlScheme::Mouse &&
        UICamera::currentScheme != UICamera::ControlScheme::Touch)
        return;
    // The end moves first and the start follows it. With shift held the start stays as the anchor:
    // with the start at 2, a press at 6 selects from 2 to 6.
    set_selectionEnd(GetCharUnderMouse());
    if (!Input::GetKey(KeyCode::LeftShift) && !Input::GetKey(KeyCode::RightShift))
        set_selectionStart(mSelectionEnd);
}

void UIInput::OnDrag(Vector2)
{
    if (!label)
        return;
    if (UICamera::currentScheme != UICamera::ControlScheme::Mouse &&
        UICamera::currentScheme != UICamera::ControlScheme::Touch)
        return;
    // Only the end moves, so the start set by the press stays as the anchor of the drag.
    set_selectionEnd(GetCharUnderMouse());
}

int32_t UIInput::GetCharUnderMouse()
{
    ScriptArrayOf<Vector3>* corners = label->get_worldCorners();
    const RevazErevav::Ray ray = UICamera::get_currentRay();
    // Three corners span the label's plane, and the pointer's ray is cut with it. A ray that
    // misses gives position 0.
    const RevazErevav::Plane plane((*corners)[0], (*corners)[1], (*corners)[2]);
    float dist = 0.0f;
    if (!plane.Raycast(ray, dist))
        return 0;
    // The label counts from its first visible character, so the draw start is added: index 3 with
    // drawing from 8 means position 11.
    return mDrawStart + label->GetCharacterIndexAtPosition(ray.GetPoint(dist), false);
}

void UIInput::Cleanup()
{
    // The overlays are only switched off, to be reused by MakeOverlay. The texture is destroyed
    // and its reference cleared, so the next focused UpdateLabel makes a new one.
    if (mHighlight)
        mHighlight->set_enabled(false);
    if (mCaret)
        mCaret->set_enabled(false);
    if (mBlankTex)
    {
        RIRITools::Destroy(mBlankTex.Get());
        mBlankTex = nullptr;
    }
}

SCRIPT_DELEGATE_MEMBERS(UIInputOnValidate);

// Fields marked NotSerialized are working state, rebuilt at run time. Field names are what saved
// data refers to, so renaming one affects what is loaded.
SCRIPT_MEMBERS(UIInput)
{
    using RevazErevav::HideInInspector;
    using RevazErevav::SerializeField;
    SCRIPT_STATIC_FIELD(current);
    SCRIPT_STATIC_FIELD(selection);
    SCRIPT_FIELD(label);
    SCRIPT_FIELD(inputType);
    SCRIPT_FIELD(onReturnKey);
    SCRIPT_FIELD(keyboardType);
    SCRIPT_FIELD(hideInput);
    SCRIPT_FIELD(selectAllTextOnFocus).NotSerialized();
    SCRIPT_FIELD(validation);
    SCRIPT_FIELD(characterLimit);
    SCRIPT_FIELD(savedAs);
    SCRIPT_FIELD(selectOnTab).Attribute<HideInInspector>();
    SCRIPT_FIELD(activeTextColor);
    SCRIPT_FIELD(caretColor);
    SCRIPT_FIELD(selectionColor);
    SCRIPT_FIELD(onSubmit);
    SCRIPT_FIELD(onChange);
    SCRIPT_FIELD(onValidate).NotSerialized();
    // The one protected field that is stored: it carries the starting text that Start and
    // LoadValue read.
    SCRIPT_FIELD(mValue).Protected().Attribute<SerializeField>().Attribute<HideInInspector>();
    SCRIPT_FIELD(mDefaultText).Protected().NotSerialized();
    SCRIPT_FIELD(mDefaultColor).Protected().NotSerialized();
    SCRIPT_FIELD(mPosition).Protected().NotSerialized();
    SCRIPT_FIELD(mDoInit).Protected().NotSerialized();
    SCRIPT_FIELD(mPivot).Protected().NotSerialized();
    SCRIPT_FIELD(mLoadSavedValue).Protected().NotSerialized();
    SCRIPT_STATIC_FIELD(mDrawStart).Protected();
    SCRIPT_STATIC_FIELD(mLastIME).Protected();
    SCRIPT_STATIC_FIELD(mKeyboard).Protected();
    SCRIPT_STATIC_FIELD(mWaitForKeyboard).Protected();
    SCRIPT_FIELD(mSelectionStart).Protected().NotSerialized();
    SCRIPT_FIELD(mSelectionEnd).Protected().NotSerialized();
    SCRIPT_FIELD(mHighlight).Protected().NotSerialized();
    SCRIPT_FIELD(mCaret).Protected().NotSerialized();
    SCRIPT_FIELD(mBlankTex).Protected().NotSerialized();
    SCRIPT_FIELD(mNextBlink).Protected().NotSerialized();
    SCRIPT_FIELD(mLastAlpha).Protected().NotSerialized();
    SCRIPT_FIELD(mCached).Protected().NotSerialized();
    SCRIPT_FIELD(mSelectMe).Protected().NotSerialized();
    SCRIPT_METHOD(get_value);
    SCRIPT_METHOD(set_value);
    SCRIPT_METHOD(get_text);
    SCRIPT_METHOD(set_text);
    SCRIPT_METHOD(get_defaultText);
    SCRIPT_METHOD(set_defaultText);
    SCRIPT_METHOD(get_isSelected);
    SCRIPT_METHOD(set_isSelected);
    SCRIPT_METHOD(get_selected);
    SCRIPT_METHOD(set_selected);
    SCRIPT_METHOD(get_inputShouldBeHidden);
    SCRIPT_METHOD(get_caret);
    SCRIPT_METHOD(get_cursorPosition);
    SCRIPT_METHOD(set_cursorPosition);
    SCRIPT_METHOD(get_selectionStart);
    SCRIPT_METHOD(set_selectionStart);
    SCRIPT_METHOD(get_selectionEnd);
    SCRIPT_METHOD(set_selectionEnd);
    SCRIPT_METHOD(Submit);
    SCRIPT_METHOD(Insert).Virtual();
    SCRIPT_METHOD(RemoveFocus);
    SCRIPT_METHOD(SaveValue);
    SCRIPT_METHOD(LoadValue);
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(OnSelect).Virtual();
    SCRIPT_METHOD(Update).Virtual();
    SCRIPT_METHOD(OnPress).Virtual();
    SCRIPT_METHOD(OnDrag).Virtual();
    SCRIPT_METHOD(OnDisable);
    SCRIPT_METHOD(Cleanup).Virtual();
    // Validate has two overloads, so a cast must pick each one; both are registered under the same
    // name and differ in their parameters.
    builder.Method<static_cast<ScriptString* (UIInput::*)(ScriptString*)>(&UIInput::Validate)>("Validate");
    builder.Method<static_cast<char16_t (UIInput::*)(ScriptString*, int32_t, char16_t)>(&UIInput::Validate)>(
        "Validate");
    SCRIPT_METHOD(DoBackspace);
    SCRIPT_METHOD(GetLeftText);
    SCRIPT_METHOD(GetRightText);
    SCRIPT_METHOD(GetSelection);
    SCRIPT_METHOD(ExecuteOnChange);
    SCRIPT_METHOD(SaveToPlayerPrefs);
    SCRIPT_METHOD(Init);
    SCRIPT_METHOD(UpdateLabel);
    SCRIPT_METHOD(RestoreLabelPivot);
    SCRIPT_METHOD(SetPivotToLeft);
    SCRIPT_METHOD(SetPivotToRight);
    SCRIPT_METHOD(GetCharUnderMouse);
}

SCRIPT_MEMBERS(UIInputOnGUI)
{
}
