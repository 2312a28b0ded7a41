// Buttons, repeat buttons, toggles and toolbars of GUI.
#include <algorithm>
#include <cmath>

#include "Platform/ScriptRuntime/InternalCalls/GUICalls.h"
#include "ScriptEngine/Debug.h"
#include "ScriptEngine/IMGUI/Event.h"
#include "ScriptEngine/IMGUI/GUI.h"
#include "ScriptEngine/IMGUI/GUISkin.h"
#include "ScriptEngine/InternalCalls.h"

namespace RevazErevav
{
namespace
{
ScriptString* Joined(ScriptString* name, const char* suffix)
{
    // Appends with no separator, so "button" and "left" become "buttonleft".
    return ScriptRuntime::StringNewUTF8((ScriptRuntime::StringToUTF8(name) + suffix).c_str());
}

// The style element i of a grid of count elements is drawn and spaced with.
GUIStyle* ElementStyle(int32_t i, int32_t count, GUIStyle* style, GUIStyle* firstStyle, GUIStyle* midStyle,
                       GUIStyle* lastStyle)
{
    // A lone element has no neighbors and keeps the plain style. Otherwise i counts through the
    // whole grid, not the row: with six elements in rows of three, only element 0 is first and
    // only element 5 is last.
    if (count == 1)
        return style;
    if (i == count - 1)
        return lastStyle;
    if (i == 0)
        return firstStyle;
    return midStyle;
}

float RoundAway(float value)
{
    // Halves go away from zero whatever the rounding mode: 2.5 becomes 3 and -2.5 becomes -3.
    return std::round(value);
}
} // namespace

bool GUI::Button(Rect position, ScriptString* text)
{
    return DoButton(position, GUIContent::Temp(text), SkinOrThrow()->get_button());
}

bool GUI::Button(Rect position, GUIContent* content, GUIStyle* style)
{
    return DoButton(position, content, style);
}

bool GUI::DoButton(Rect position, GUIContent* content, GUIStyle* style)
{
    return CallEngine<InternalCalls::GUI::INTERNAL_CALL_DoButton>(position, content, style);
}

bool GUI::RepeatButton(Rect position, GUIContent* content, GUIStyle* style)
{
    return DoRepeatButton(position, content, style, FocusType::Native);
}

// Follows a press through the hot control. The result is true in each repaint while the button is
// held with the mouse over it, and once more on a release over it. The press itself returns false.
bool GUI::DoRepeatButton(Rect position, GUIContent* content, GUIStyle* style, FocusType focusType)
{
    GUIUtility::CheckOnGUI();
    EnsureInitialized();
    const int32_t id = GUIUtility::GetControlID(repeatButtonHash, focusType, position);
    Event* current = Event::get_current();
    switch (current->GetTypeForControl(id))
    {
    case EventType::MouseDown:
        if (position.Contains(current->get_mousePosition()))
        {
            // Being hot ties the coming release to this button, and using the event keeps later
            // controls from acting on the same press.
            GUIUtility::set_hotControl(id);
            current->Use();
        }
        return false;
    case EventType::MouseUp:
        // Only the button that took the press reacts to the release. It gives up the hot control
        // even if the mouse has left, since otherwise it would stay held.
        if (GUIUtility::get_hotControl() != id)
            return false;
        GUIUtility::set_hotControl(0);
        current->Use();
        return position.Contains(current->get_mousePosition());
    case EventType::Repaint:
        style->Draw(position, content, id, false);
        // Dragging off the button pauses the repeat without ending it: the id stays hot, so moving
        // back gives true again.
        return GUIUtility::get_hotControl() == id && position.Contains(current->get_mousePosition());
    default:
        return false;
    }
}

bool GUI::Toggle(Rect position, bool value, GUIContent* content, GUIStyle* style)
{
    // toggleHash has to be filled before the id is made from it. DoToggle takes a ready id, so it
    // needs no such step.
    EnsureInitialized();
    const int32_t id = GUIUtility::GetControlID(toggleHash, FocusType::Native, position);
    return DoToggle(position, id, value, content, style);
}

bool GUI::DoToggle(Rect position, int32_t id, bool value, GUIContent* content, GUIStyle* style)
{
    return CallEngine<InternalCalls::GUI::INTERNAL_CALL_DoToggle>(position, id, value, content, style);
}

// A toolbar is a button grid with as many columns as elements, hence one row. Null contents count
// as zero elements, for which the grid hands back the selection unchanged.
int32_t GUI::Toolbar(Rect position, int32_t selected, ScriptArrayOf<GUIContent*>* contents, GUIStyle* style)
{
    GUIStyle* firstStyle = nullptr;
    GUIStyle* midStyle = nullptr;
    GUIStyle* lastStyle = nullptr;
    FindStyles(style, firstStyle, midStyle, lastStyle, ScriptRuntime::StringNewUTF8("left"),
               ScriptRuntime::StringNewUTF8("mid"), ScriptRuntime::StringNewUTF8("right"));
    const int32_t count = contents != nullptr ? contents->GetLength() : 0;
    return DoButtonGrid(position, selected, contents, count, style, firstStyle, midStyle, lastStyle);
}

// Fills the three end and middle styles from the skin by name, and replaces a null style with the
// skin's button, which the caller sees through the reference.
void GUI::FindStyles(GUIStyle*& style, GUIStyle*& firstStyle, GUIStyle*& midStyle, GUIStyle*& lastStyle,
                     ScriptString* first, ScriptString* mid, ScriptString* last)
{
    GUISkin* skin = CheckedSkin();
    if (style == nullptr)
        style = skin->get_button();
    ScriptString* name = style->get_name();
    // The middle style is settled first because the other two fall back on it. For a style named
    // "button" the toolbar looks up "buttonmid", "buttonleft" and "buttonright"; if only
    // "buttonmid" exists, all three use it.
    midStyle = skin->FindStyle(Joined(name, ScriptRuntime::StringToUTF8(mid).c_str()));
    if (midStyle == nullptr)
        midStyle = style;
    firstStyle = skin->FindStyle(Joined(name, ScriptRuntime::StringToUTF8(first).c_str()));
    if (firstStyle == nullptr)
        firstStyle = midStyle;
    lastStyle = skin->FindStyle(Joined(name, ScriptRuntime::StringToUTF8(last).c_str()));
    if (lastStyle == nullptr)
        lastStyle = midStyle;
}

// Lays the elements out in rows of xCount and returns the selection, which changes only on the
// release of a press that began in this grid. The rectangles are computed afresh in each event
// that needs them, so nothing is kept but the hot control.
int32_t GUI::DoButtonGrid(Rect position, int32_t selected, ScriptArrayOf<GUIContent*>* contents, int32_t xCount,
                          GUIStyle* style, GUIStyle* firstStyle, GUIStyle* midStyle, GUIStyle* lastStyle)
{
    GUIUtility::CheckOnGUI();
    EnsureInitialized();
    const int32_t count = contents != nullptr ? contents->GetLength() : 0;
    // An empty grid leaves before an id is taken, and the check below does too; past both, the
    // divisors xCount and rows are at least 1.
    if (count == 0)
        return selected;
    if (xCount <= 0)
    {
        Debug::LogWarning(ScriptRuntime::StringNewUTF8(
            "You are trying to create a SelectionGrid with zero or less elements to be displayed in the horizontal "
            "direction. Set xCount to a positive value."));
        return selected;
    }
    const int32_t id = GUIUtility::GetControlID(buttonGridHash, FocusType::Native, position);
    // Rounds up, so a partly filled last row counts: 7 elements in rows of 3 give 2 + 1 = 3 rows.
    const int32_t rows = count / xCount + (count % xCount != 0 ? 1 : 0);
    const float horizontal = static_cast<float>(CalcTotalHorizSpacing(xCount, style, firstStyle, midStyle, lastStyle));
    RectOffset* margin = style->get_margin();
    // Neighboring margins overlap instead of adding up, so the larger one is the gap. Margins of 4
    // and 2 with 3 rows take 2 gaps of 4, that is 8.
    const float vertical = static_cast<float>(std::max(margin->get_top(), margin->get_bottom()) * (rows - 1));
    // A fixed size in the style wins; otherwise the columns share what the gaps leave. A width of
    // 320 with 20 of spacing and 3 columns gives 100 each.
    const float elemWidth = style->get_fixedWidth() != 0.0f ? style->get_fixedWidth()
                                                            : (position.m_Width - horizontal) / static_cast<float>(xCount);
    const float elemHeight = style->get_fixedHeight() != 0.0f ? style->get_fixedHeight()
                                                              : (position.m_Height - vertical) / static_cast<float>(rows);
    Event* current = Event::get_current();
    switch (current->GetTypeForControl(id))
    {
    // The press only claims the hot control. The search takes the nearest button, so a press in
    // the gap between two buttons counts as well.
    case EventType::MouseDown:
        if (position.Contains(current->get_mousePosition()))
        {
            ScriptArrayOf<Rect>* rects =
                CalcMouseRects(position, count, xCount, elemWidth, elemHeight, style, firstStyle, midStyle, lastStyle);
            if (GetButtonGridMouseSelection(rects, current->get_mousePosition(), true) != -1)
            {
                GUIUtility::set_hotControl(id);
                current->Use();
            }
        }
        return selected;
    case EventType::MouseUp:
    {
        if (GUIUtility::get_hotControl() != id)
            return selected;
        GUIUtility::set_hotControl(0);
        current->Use();
        ScriptArrayOf<Rect>* rects =
            CalcMouseRects(position, count, xCount, elemWidth, elemHeight, style, firstStyle, midStyle, lastStyle);
        // Nearest again, so a release outside the grid still picks the closest button instead of
        // cancelling.
        const int32_t chosen = GetButtonGridMouseSelection(rects, current->get_mousePosition(), true);
        // Set on every completed press, even if the chosen element was already selected.
        set_changed(true);
        return chosen;
    }
    case EventType::MouseDrag:
        // Uses up the drag of its own press so that no later control acts on it.
        if (GUIUtility::get_hotControl() == id)
            current->Use();
        return selected;
    case EventType::Repaint:
    {
        // The clip moves the origin to the grid's corner. The rectangles are therefore built from
        // a local position, and the mouse is read only after the push so that both share one
        // coordinate system.
        GUIClip::Push(position, Vector2::get_zero(), Vector2::get_zero(), false);
        const Rect local(0.0f, 0.0f, position.m_Width, position.m_Height);
        ScriptArrayOf<Rect>* rects =
            CalcMouseRects(local, count, xCount, elemWidth, elemHeight, style, firstStyle, midStyle, lastStyle);
        const bool held = GUIUtility::get_hotControl() == id;
        const Vector2 mouse = current->get_mousePosition();
        // While held, the nearest button lights up, matching what a release would choose;
        // otherwise the mouse must be right on a button.
        const int32_t hover = GetButtonGridMouseSelection(rects, mouse, held);
        if (local.Contains(mouse))
            GUIUtility::set_mouseUsed(true);
        const bool enabled = get_enabled();
        // Comes down to this: a held grid always shows hover, another one only if it is enabled
        // and no control is hot.
        const bool hoverAllowed = (enabled || held) && (held || GUIUtility::get_hotControl() == 0);
        for (int32_t i = 0; i < count; ++i)
        {
            // The selected element is left for last so that it is painted over neighbors it may
            // overlap.
            if (i == selected)
                continue;
            ElementStyle(i, count, style, firstStyle, midStyle, lastStyle)
                ->Draw((*rects)[i], (*contents)[i], i == hover && hoverAllowed, held && enabled, false, false);
        }
        // A selection outside the range, such as -1, simply leaves no element drawn as selected.
        if (selected >= 0 && selected < count)
            ElementStyle(selected, count, style, firstStyle, midStyle, lastStyle)
                ->Draw((*rects)[selected], (*contents)[selected], selected == hover && hoverAllowed, held, true, false);
        if (hover >= 0)
            set_tooltip((*contents)[hover]->get_tooltip());
        // Balances the push above; without it, later controls would be drawn and hit-tested
        // relative to this grid.
        GUIClip::Pop();
        return selected;
    }
    default:
        return selected;
    }
}

// Adds up the gaps of one full row, each being the larger of the two margins that meet. With a
// first right of 4, middle left 2 and right 3, last left 5 and 4 columns: 4 + 3 * 1 + 5 = 12. With
// 3 columns the middle term is zero.
int32_t GUI::CalcTotalHorizSpacing(int32_t xCount, GUIStyle* /*style*/, GUIStyle* firstStyle, GUIStyle* midStyle,
                                   GUIStyle* lastStyle)
{
    if (xCount < 2)
        return 0;
    if (xCount == 2)
        return std::max(firstStyle->get_margin()->get_right(), lastStyle->get_margin()->get_left());
    const int32_t midLeft = midStyle->get_margin()->get_left();
    const int32_t midRight = midStyle->get_margin()->get_right();
    return std::max(firstStyle->get_margin()->get_right(), midLeft) + std::max(midLeft, midRight) * (xCount - 3) +
           std::max(midRight, lastStyle->get_margin()->get_left());
}

ScriptArrayOf<Rect>* GUI::CalcMouseRects(Rect position, int32_t count, int32_t xCount, float elemWidth,
                                         float elemHeight, GUIStyle* style, GUIStyle* firstStyle, GUIStyle* midStyle,
                                         GUIStyle* lastStyle)
{
    auto* rects = ScriptNewArray<Rect>(count);
    float x = position.m_XMin;
    float y = position.m_YMin;
    int32_t column = 0;
    RectOffset* margin = style->get_margin();
    const float rowGap = static_cast<float>(std::max(margin->get_top(), margin->get_bottom()));
    // Both edges are rounded and the width is their difference, while x keeps its fraction. With x
    // 10.4 and a width of 33.3, the button runs from 10 to 44; a neighbor without a gap starts at
    // 43.7, also rounded to 44, so no seam or drift appears.
    for (int32_t i = 0; i < count; ++i)
    {
        (*rects)[i] = Rect(RoundAway(x), y, RoundAway(x + elemWidth) - RoundAway(x), elemHeight);
        GUIStyle* own = ElementStyle(i, count, style, firstStyle, midStyle, lastStyle);
        // The style of element i + 1, which can never be the first. It is needed for the left
        // margin that meets this element's right one.
        GUIStyle* next = i == count - 2 ? lastStyle : midStyle;
        ++column;
        // A full row starts over at the left edge, one element height and one row gap lower.
        if (column >= xCount)
        {
            column = 0;
            x = position.m_XMin;
            y += elemHeight + rowGap;
        }
        else
        {
            x += elemWidth + static_cast<float>(std::max(own->get_margin()->get_right(), next->get_margin()->get_left()));
        }
    }
    return rects;
}

int32_t GUI::GetButtonGridMouseSelection(ScriptArrayOf<Rect>* buttonRects, Vector2 mousePos, bool findNearest)
{
    const int32_t count = buttonRects->GetLength();
    // A direct hit comes first; where rectangles overlap, the lowest index wins.
    for (int32_t i = 0; i < count; ++i)
        if ((*buttonRects)[i].Contains(mousePos))
            return i;
    if (!findNearest)
        return -1;
    // This limit is a squared distance, so a button about 3162 units away or more is not picked
    // and the result can still be -1.
    float best = 10000000.0f;
    int32_t nearest = -1;
    for (int32_t i = 0; i < count; ++i)
    {
        const Rect& rect = (*buttonRects)[i];
        // Clamping gives the point of the rectangle closest to the mouse. With the mouse at x 25
        // between buttons spanning 0 to 20 and 28 to 48, at the same height, the squared distances
        // are 25 and 9, so the second is nearest.
        const float nearX = std::clamp(mousePos.x, rect.m_XMin, rect.m_XMin + rect.m_Width);
        const float nearY = std::clamp(mousePos.y, rect.m_YMin, rect.m_YMin + rect.m_Height);
        const float dx = mousePos.x - nearX;
        const float dy = mousePos.y - nearY;
        const float distance = dx * dx + dy * dy;
        // The strict comparison leaves a tie with the lower index.
        if (distance < best)
        {
            best = distance;
            nearest = i;
        }
    }
    return nearest;
}
}
