/*
 * Edits a text field's content and keeps its caret, selection and scroll offset consistent with
 * it. An edit copies the text into a UTF-16 buffer, changes it there and stores a new script
 * string back in the content. The caret pos and the other end selectPos may stand in either order,
 * so span operations sort them first. Scripts can write these indices directly, which is why they
 * are clamped or checked before use. ClampPos also follows the engine's keyboard control to decide
 * when the field gains or loses focus.
 */
#include "ScriptEngine/IMGUI/TextEditor.h"

#include <algorithm>
#include <string>

#include "ScriptEngine/IMGUI/GUIUtility.h"

namespace RevazErevav
{
namespace
{
// Returns a copy, so changes reach the field only through set_text. Indices count UTF-16 units: a
// character outside the basic plane takes two.
std::u16string Units(ScriptString* text)
{
    if (text == nullptr)
        ScriptRuntime::RaiseNullReference();
    return std::u16string(ScriptRuntime::StringChars(text), static_cast<size_t>(ScriptRuntime::StringLength(text)));
}

// A span of the text from a to b that a script's indices put outside it: the runtime's range
// error, as the string operations raise it, instead of one from the standard library.
void CheckSpan(int32_t a, int32_t b, int32_t length)
{
    // Relies on a being no greater than b, which callers ensure by sorting or by passing one index
    // twice; two comparisons then cover the whole span.
    if (a < 0 || b > length)
        ScriptRuntime::RaiseNew("System", "ArgumentOutOfRangeException", "Argument is out of range.");
}

ScriptString* FromUnits(const std::u16string& units)
{
    return ScriptRuntime::StringNewUTF16(units.data(), static_cast<int32_t>(units.size()));
}
} // namespace

// The content is a fresh object per editor, and the style starts as the none style, so there is
// one to measure with before a caller assigns its own. An m_iAltCursorPos of -1 means that no
// position is set.
TextEditor::TextEditor()
    : keyboardOnScreen(nullptr), pos(0), selectPos(0), controlID(0), content(ScriptNew<GUIContent>()),
      style(GUIStyle::get_none()), position(0.0f, 0.0f, 0.0f, 0.0f), multiline(false), hasHorizontalCursorPos(false),
      isPasswordField(false), m_HasFocus(false), scrollOffset(0.0f, 0.0f), m_TextHeightPotentiallyChanged(false),
      graphicalCursorPos(0.0f, 0.0f), graphicalSelectCursorPos(0.0f, 0.0f), m_MouseDragSelectsWholeWords(false),
      m_DblClickInitPos(0), m_DblClickSnap(0), m_bJustSelected(false), m_iAltCursorPos(-1), oldText(nullptr),
      oldPos(0), oldSelectPos(0)
{
}

int32_t TextEditor::TextLength()
{
    ScriptString* text = content->get_text();
    if (text == nullptr)
        ScriptRuntime::RaiseNullReference();
    return ScriptRuntime::StringLength(text);
}

void TextEditor::ClearCursorPos()
{
    hasHorizontalCursorPos = false;
    m_iAltCursorPos = -1;
}

void TextEditor::OnFocus()
{
    // A multiline field starts with the caret at the front and nothing selected; a single-line
    // field selects its whole text, so typing replaces it.
    if (multiline)
        pos = selectPos = 0;
    else
        SelectAll();
    m_HasFocus = true;
}

void TextEditor::OnLostFocus()
{
    m_HasFocus = false;
    scrollOffset = Vector2(0.0f, 0.0f);
}

void TextEditor::SelectAll()
{
    // The caret goes to the front and the selection reaches back from the end, so scrolling, which
    // follows pos, shows the start of the text.
    pos = 0;
    selectPos = TextLength();
    ClearCursorPos();
}

bool TextEditor::DeleteSelection()
{
    const int32_t length = TextLength();
    // Only the upper end is clamped here, in case the text became shorter; a negative index is
    // left for CheckSpan. The clamped indices stay even when nothing is deleted.
    pos = std::min(pos, length);
    selectPos = std::min(selectPos, length);
    if (pos == selectPos)
        return false;
    const int32_t a = std::min(pos, selectPos);
    const int32_t b = std::max(pos, selectPos);
    CheckSpan(a, b, length);
    std::u16string units = Units(content->get_text());
    // With "hello", pos 4 and selectPos 1, a is 1 and three units go, leaving "ho" with both
    // indices at 1.
    units.erase(static_cast<size_t>(a), static_cast<size_t>(b - a));
    content->set_text(FromUnits(units));
    pos = selectPos = a;
    ClearCursorPos();
    return true;
}

void TextEditor::ReplaceSelection(ScriptString* replace)
{
    // Tested first: a null text leaves the selection and the text as they were.
    if (replace == nullptr)
        ScriptRuntime::RaiseNew("System", "ArgumentNullException", "Value cannot be null.\nParameter name: value");
    DeleteSelection();
    std::u16string units = Units(content->get_text());
    // Needed although DeleteSelection checks too: with pos and selectPos both at -1 it returns
    // early, before its own check, and the insert would get a negative index.
    CheckSpan(pos, pos, static_cast<int32_t>(units.size()));
    const std::u16string inserted = Units(replace);
    units.insert(static_cast<size_t>(pos), inserted);
    content->set_text(FromUnits(units));
    pos = selectPos = pos + static_cast<int32_t>(inserted.size());
    ClearCursorPos();
    UpdateScrollOffset();
    // Set after the scroll update, so the next UpdateScrollOffsetIfNeeded measures once more and
    // then clears the flag.
    m_TextHeightPotentiallyChanged = true;
}

void TextEditor::UpdateScrollOffset()
{
    const float width = position.m_Width;
    const float height = position.m_Height;
    RectOffset* padding = style->get_padding();
    const float padLeft = static_cast<float>(padding->get_left());
    const float padTop = static_cast<float>(padding->get_top());
    const float padBottom = static_cast<float>(padding->get_bottom());
    const Rect visible = padding->Remove(position);
    // The rectangle starts at 0, 0, so the caret position is relative to the field and comparable
    // with scrollOffset.
    graphicalCursorPos = style->GetCursorVaderPosition(Rect(0.0f, 0.0f, width, height), content, pos);
    const Vector2 size(style->CalcSize(content).x, style->CalcHeight(content, width));
    const Vector2 cursor = graphicalCursorPos;
    if (size.x < width)
    {
        scrollOffset.x = 0.0f;
    }
    else
    {
        // With a visible width of 92, left padding 4, scroll 0 and the caret at 150, scroll
        // becomes 58. If the caret then moves to 30, it lies left of 62 and scroll becomes 26.
        if (cursor.x + 1.0f > scrollOffset.x + visible.m_Width)
            scrollOffset.x = cursor.x - visible.m_Width;
        if (cursor.x < scrollOffset.x + padLeft)
            scrollOffset.x = cursor.x - padLeft;
    }
    if (size.y < visible.m_Height)
    {
        scrollOffset.y = 0.0f;
    }
    else
    {
        const float line = style->get_lineHeight();
        // A full line must fit below the caret's y. With visible height 60, top padding 3, line
        // height 15 and the caret at 100, 115 exceeds 63 and scroll becomes 52.
        if (cursor.y + line > scrollOffset.y + visible.m_Height + padTop)
            scrollOffset.y = cursor.y - visible.m_Height - padTop + line;
        if (cursor.y < scrollOffset.y + padTop)
            scrollOffset.y = cursor.y - padTop;
        // Pulls the view back when the text has shrunk and left a gap below. Subtracting the
        // paddings can go below zero for text barely taller than the view, hence the final clamp.
        if (scrollOffset.y > 0.0f && size.y - scrollOffset.y < visible.m_Height)
            scrollOffset.y = size.y - visible.m_Height - padTop - padBottom;
    }
    scrollOffset.y = std::max(scrollOffset.y, 0.0f);
}

void TextEditor::UpdateScrollOffsetIfNeeded()
{
    if (!m_TextHeightPotentiallyChanged)
        return;
    UpdateScrollOffset();
    m_TextHeightPotentiallyChanged = false;
}

void TextEditor::SaveBackup()
{
    // Keeping the reference is enough, since edits here store a new string and leave the old one
    // alone.
    oldText = content->get_text();
    oldPos = pos;
    oldSelectPos = selectPos;
}

void TextEditor::Copy()
{
    // With nothing selected the copy buffer keeps its earlier contents.
    if (pos == selectPos || isPasswordField)
        return;
    const int32_t a = std::min(pos, selectPos);
    const int32_t b = std::max(pos, selectPos);
    const std::u16string units = Units(content->get_text());
    CheckSpan(a, b, static_cast<int32_t>(units.size()));
    GUIUtility::set_systemCopyBuffer(FromUnits(units.substr(static_cast<size_t>(a), static_cast<size_t>(b - a))));
}

bool TextEditor::Paste()
{
    ScriptString* text = GUIUtility::get_systemCopyBuffer();
    // An empty buffer returns before ReplaceSelection, which would otherwise delete the selection
    // and insert nothing.
    if (text == nullptr || ScriptRuntime::StringLength(text) == 0)
        return false;
    ReplaceSelection(text);
    return true;
}

void TextEditor::ClampPos()
{
    const int32_t keyboard = GUIUtility::get_keyboardControl();
    // Focus is settled before clamping, because OnFocus may move both indices. At most one of the
    // two branches runs in a call, as they need opposite results from the same comparison.
    if (m_HasFocus && controlID != keyboard)
        OnLostFocus();
    if (!m_HasFocus && controlID == keyboard)
        OnFocus();
    const int32_t length = TextLength();
    pos = std::clamp(pos, 0, length);
    selectPos = std::clamp(selectPos, 0, length);
    // Only the upper bound is applied, so the unset value -1 survives. With length 3, a stored 9
    // becomes 3.
    if (m_iAltCursorPos > length)
        m_iAltCursorPos = length;
}

SCRIPT_MEMBERS(TextEditor)
{
    SCRIPT_FIELD(keyboardOnScreen);
    SCRIPT_FIELD(pos);
    SCRIPT_FIELD(selectPos);
    SCRIPT_FIELD(controlID);
    SCRIPT_FIELD(content);
    SCRIPT_FIELD(style);
    SCRIPT_FIELD(position);
    SCRIPT_FIELD(multiline);
    SCRIPT_FIELD(hasHorizontalCursorPos);
    SCRIPT_FIELD(isPasswordField);
    SCRIPT_FIELD(m_HasFocus).Private();
    SCRIPT_FIELD(scrollOffset);
    SCRIPT_FIELD(m_TextHeightPotentiallyChanged).Private();
    SCRIPT_FIELD(graphicalCursorPos);
    SCRIPT_FIELD(graphicalSelectCursorPos);
    SCRIPT_FIELD(m_MouseDragSelectsWholeWords).Private();
    SCRIPT_FIELD(m_DblClickInitPos).Private();
    SCRIPT_FIELD(m_DblClickSnap).Private();
    SCRIPT_FIELD(m_bJustSelected).Private();
    SCRIPT_FIELD(m_iAltCursorPos).Private();
    SCRIPT_FIELD(oldText);
    SCRIPT_FIELD(oldPos);
    SCRIPT_FIELD(oldSelectPos);
    SCRIPT_METHOD(ClearCursorPos);
    SCRIPT_METHOD(OnFocus);
    SCRIPT_METHOD(OnLostFocus);
    SCRIPT_METHOD(SelectAll);
    SCRIPT_METHOD(DeleteSelection);
    SCRIPT_METHOD(ReplaceSelection);
    SCRIPT_METHOD(UpdateScrollOffset);
    SCRIPT_METHOD(UpdateScrollOffsetIfNeeded);
    SCRIPT_METHOD(SaveBackup);
    SCRIPT_METHOD(Copy);
    SCRIPT_METHOD(Paste);
    SCRIPT_METHOD(ClampPos);
}
}
