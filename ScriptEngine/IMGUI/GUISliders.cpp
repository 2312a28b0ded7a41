// Sliders and scrollbars of GUI, over SliderHandler.
#include <algorithm>
#include <string>

#include "ScriptEngine/IMGUI/GUI.h"
#include "ScriptEngine/IMGUI/GUISkin.h"
#include "ScriptEngine/IMGUI/SliderHandler.h"

namespace RevazErevav
{
namespace
{
// A held trough or scrollbar button steps at once, again after 250 ms and then at most every 30
// ms. The steps are taken while events are handled, so they can come later than that.
constexpr int32_t kFirstRepeatMilliseconds = 250;
constexpr int32_t kRepeatMilliseconds = 30;
constexpr float kMinimumThumbHitSize = 12.0f;

// Below the lower bound gives the lower bound, else above the upper bound gives the upper.
float ClampLowerFirst(float value, float lower, float upper)
{
    // The bounds can cross when a scrollbar's size exceeds its range: with lower 0 and upper -5, a
    // value below 0 gives 0 and any other gives -5.
    if (value < lower)
        return lower;
    if (value > upper)
        return upper;
    return value;
}

GUIStyle* SubStyle(GUIStyle* style, const char* suffix)
{
    // The scrollbar's sub-styles are named after its own: without one there is no name to read.
    if (style == nullptr)
        ScriptRuntime::RaiseNullReference();
    // For a style named "verticalscrollbar" and the suffix "upbutton" this looks up
    // "verticalscrollbarupbutton". A skin without that name yields the error style, not null.
    ScriptString* name = ScriptRuntime::StringNewUTF8((ScriptRuntime::StringToUTF8(style->get_name()) + suffix).c_str());
    return GUI::CheckedSkin()->GetStyle(name);
}

bool Inside(Rect rect, Vector2 point)
{
    return rect.Contains(point);
}
} // namespace

// A handler lives for one call of GUI::Slider. What must last from one event to the next is kept
// outside it: the hot control, the drag state found by id, and GUI's trough side and next step
// time.
SliderHandler::SliderHandler(Rect position, float currentValue, float size, float start, float end, GUIStyle* slider,
                             GUIStyle* thumb, bool horiz, int32_t id)
    : position(position), currentValue(currentValue), size(size), start(start), end(end), slider(slider),
      thumb(thumb), horiz(horiz), id(id)
{
}

float SliderHandler::Handle()
{
    // Without both styles the control neither draws nor reacts, and the caller's value comes back
    // unchanged.
    if (slider == nullptr || thumb == nullptr)
        return currentValue;
    switch (CurrentEventType())
    {
    case EventType::MouseDown:
        return OnMouseDown();
    case EventType::MouseUp:
        return OnMouseUp();
    case EventType::MouseDrag:
        return OnMouseDrag();
    case EventType::Repaint:
        return OnRepaint();
    default:
        return currentValue;
    }
}

float SliderHandler::OnMouseDown()
{
    Event* event = CurrentEvent();
    if (!Inside(position, event->get_mousePosition()) || IsEmptySlider())
        return currentValue;
    // Zero means that no paging is under way. Only the paging branch below sets a side, and
    // OnRepaint uses the difference to tell paging from dragging.
    GUI::set_scrollTroughSide(0);
    GUIUtility::set_hotControl(id);
    event->Use();
    if (Inside(ThumbSelectionRect(), event->get_mousePosition()))
    {
        // Grabbing the thumb changes no value and does not report a change. The drag starts from
        // the clamped value, which is where the thumb is drawn.
        StartDraggingWithValue(ClampedCurrentValue());
        return currentValue;
    }
    GUI::set_changed(true);
    if (SupportsPageMovements())
    {
        // Clears what an earlier drag may have left, so that moving the mouse while paging does
        // not drag the thumb.
        GetSliderState()->isDragging = false;
        GUI::set_nextScrollStepTime(GUIClock::Later(GUIClock::Read(), kFirstRepeatMilliseconds));
        // Remembers on which side of the thumb the press was; the repeats in OnRepaint stop once
        // the thumb has passed the pointer.
        GUI::set_scrollTroughSide(CurrentScrollTroughSide());
        return PageMovementValue();
    }
    // Without paging the thumb jumps to the pointer and the same press goes on as a drag.
    const float value = ValueForCurrentMousePosition();
    StartDraggingWithValue(value);
    return Clamp(value);
}

float SliderHandler::OnMouseDrag()
{
    SliderState* state = GetSliderState();
    // Both tests are needed: the drag flag outlives the mouse release, and a control that is
    // paging is hot without being dragged.
    if (GUIUtility::get_hotControl() != id || !state->isDragging)
        return currentValue;
    GUI::set_changed(true);
    CurrentEvent()->Use();
    const float perPixel = ValuesPerVader();
    const float moved = MousePosition() - state->dragStartPos;
    // The value is worked out from the start of the drag, not from the last event, so no error
    // adds up. The factor is pixels per unit of value, hence the division: at 20 pixels per unit,
    // a move of 40 pixels adds 2. A zero factor keeps the start value.
    return Clamp(state->dragStartValue + (perPixel != 0.0f ? moved / perPixel : 0.0f));
}

float SliderHandler::OnMouseUp()
{
    // Another control's release is left alone. The drag flag stays set, but OnMouseDrag ignores it
    // once the control is no longer hot.
    if (GUIUtility::get_hotControl() == id)
    {
        CurrentEvent()->Use();
        GUIUtility::set_hotControl(0);
    }
    return currentValue;
}

float SliderHandler::OnRepaint()
{
    slider->Draw(position, GUIContent::GetNone(), id);
    thumb->Draw(ThumbRect(), GUIContent::GetNone(), id);
    Event* event = CurrentEvent();
    if (GUIUtility::get_hotControl() != id || !Inside(position, event->get_mousePosition()) || IsEmptySlider())
        return currentValue;
    if (Inside(ThumbRect(), event->get_mousePosition()))
    {
        // Paging has brought the thumb under the pointer, so the control lets go and the repeat
        // ends. A drag, with side 0, stays hot.
        if (GUI::get_scrollTroughSide() != 0)
            GUIUtility::set_hotControl(0);
        return currentValue;
    }
    // Asked for before the time check, so that passes which are still waiting for the next step
    // also request another repaint; the repeat advances only here.
    GUI::InternalRepaintEditorWindow();
    const System::DateTime now = GUIClock::Read();
    if (GUIClock::Before(now, GUI::get_nextScrollStepTime()))
        return currentValue;
    // CurrentScrollTroughSide gives 1 or -1, never 0, so a drag whose pointer has left the thumb
    // always returns here. When paging, a mismatch means the thumb has jumped past the pointer.
    if (CurrentScrollTroughSide() != GUI::get_scrollTroughSide())
        return currentValue;
    GUI::set_nextScrollStepTime(GUIClock::Later(now, kRepeatMilliseconds));
    if (SupportsPageMovements())
    {
        GetSliderState()->isDragging = false;
        GUI::set_changed(true);
        return PageMovementValue();
    }
    return ClampedCurrentValue();
}

EventType SliderHandler::CurrentEventType()
{
    return CurrentEvent()->GetTypeForControl(id);
}

Event* SliderHandler::CurrentEvent()
{
    return Event::get_current();
}

bool SliderHandler::IsEmptySlider() const
{
    return start == end;
}

bool SliderHandler::SupportsPageMovements() const
{
    return size != 0.0f && GUI::get_usePageScrollbars();
}

SliderState* SliderHandler::GetSliderState()
{
    // Found by control id, so the state is the same one from press to drag only while the control
    // keeps its id.
    return GUIStateObjects::Get<SliderState>(id);
}

void SliderHandler::StartDraggingWithValue(float dragStartValue)
{
    SliderState* state = GetSliderState();
    // Measured from the control's edge, as in OnMouseDrag; the two are subtracted there and must
    // share an origin.
    state->dragStartPos = MousePosition();
    state->dragStartValue = dragStartValue;
    state->isDragging = true;
}

float SliderHandler::ClampedCurrentValue() const
{
    return Clamp(currentValue);
}

float SliderHandler::Clamp(float value) const
{
    return ClampLowerFirst(value, MinValue(), MaxValue());
}

float SliderHandler::MinValue() const
{
    return std::min(start, end);
}

float SliderHandler::MaxValue() const
{
    // The value marks the lower end of the visible part, so the size is taken off the top: a range
    // of 0 to 100 with size 20 allows 0 to 80, whichever way the range runs.
    return std::max(start, end) - size;
}

float SliderHandler::MousePosition()
{
    const Vector2 mouse = CurrentEvent()->get_mousePosition();
    return horiz ? mouse.x - position.m_XMin : mouse.y - position.m_YMin;
}

// Returns pixels per unit of value, over the length the thumb can travel. A width of 220 with 10
// of padding, a thumb of 10 and a range of 0 to 100 give 200 / 100 = 2; the range 100 to 0 gives
// -2.
float SliderHandler::ValuesPerVader()
{
    // An empty slider has no value per pixel: its thumb stays at the trough's start.
    if (IsEmptySlider())
        return 0.0f;
    RectOffset* padding = slider->get_padding();
    if (horiz)
        return (position.m_Width - static_cast<float>(padding->get_horizontal()) - ThumbSize()) / (end - start);
    return (position.m_Height - static_cast<float>(padding->get_vertical()) - ThumbSize()) / (end - start);
}

float SliderHandler::ThumbSize()
{
    // A fixed size of zero counts as not set, and the thumb's padding then gives its smallest
    // length.
    if (horiz)
        return thumb->get_fixedWidth() != 0.0f ? thumb->get_fixedWidth()
                                               : static_cast<float>(thumb->get_padding()->get_horizontal());
    return thumb->get_fixedHeight() != 0.0f ? thumb->get_fixedHeight()
                                            : static_cast<float>(thumb->get_padding()->get_vertical());
}

Rect SliderHandler::ThumbRect()
{
    return horiz ? HorizontalThumbRect() : VerticalThumbRect();
}

Rect SliderHandler::HorizontalThumbRect()
{
    const float perPixel = ValuesPerVader();
    const float value = ClampedCurrentValue();
    RectOffset* padding = slider->get_padding();
    // At 2 pixels per unit, a thumb of 10, size 20 and value 30, the thumb starts 60 pixels in and
    // is 20 * 2 + 10 = 50 long.
    if (start < end)
        return Rect((value - start) * perPixel + position.m_XMin + static_cast<float>(padding->get_left()),
                    position.m_YMin + static_cast<float>(padding->get_top()), size * perPixel + ThumbSize(),
                    position.m_Height - static_cast<float>(padding->get_vertical()));
    // In a reversed range the factor is negative and both signs cancel: for 100 to 0 with the same
    // numbers the offset is (30 + 20 - 100) * -2 = 100 and the length 10 + 40 = 50. An empty
    // slider also comes here, with factor 0.
    return Rect((value + size - start) * perPixel + position.m_XMin + static_cast<float>(padding->get_left()),
                position.m_YMin, ThumbSize() - size * perPixel, position.m_Height);
}

Rect SliderHandler::VerticalThumbRect()
{
    const float perPixel = ValuesPerVader();
    const float value = ClampedCurrentValue();
    RectOffset* padding = slider->get_padding();
    const float x = position.m_XMin + static_cast<float>(padding->get_left());
    const float width = position.m_Width - static_cast<float>(padding->get_horizontal());
    if (start < end)
        return Rect(x, (value - start) * perPixel + position.m_YMin + static_cast<float>(padding->get_top()), width,
                    size * perPixel + ThumbSize());
    // Same arithmetic as the horizontal case, along the other axis.
    return Rect(x, (value + size - start) * perPixel + position.m_YMin + static_cast<float>(padding->get_top()), width,
                ThumbSize() - size * perPixel);
}

Rect SliderHandler::ThumbSelectionRect()
{
    Rect rect = ThumbRect();
    // Grows a thin thumb evenly about its centre: a width of 4 becomes 12 and the left edge moves
    // 4 to the left. Only the press test uses this; drawing and paging keep the real rectangle.
    if (rect.m_Width < kMinimumThumbHitSize)
    {
        rect.m_XMin -= (kMinimumThumbHitSize - rect.m_Width) / 2.0f;
        rect.m_Width = kMinimumThumbHitSize;
    }
    if (rect.m_Height < kMinimumThumbHitSize)
    {
        rect.m_YMin -= (kMinimumThumbHitSize - rect.m_Height) / 2.0f;
        rect.m_Height = kMinimumThumbHitSize;
    }
    return rect;
}

float SliderHandler::ValueForCurrentMousePosition()
{
    const float perPixel = ValuesPerVader();
    const Rect thumbRect = ThumbRect();
    // Half the thumb is taken off so that its centre lands under the pointer. With size 0, no
    // padding, 2 pixels per unit from 0 and a thumb of 10, a press at 65 gives (65 - 5) / 2 = 30.
    const float half = (horiz ? thumbRect.m_Width : thumbRect.m_Height) * 0.5f;
    const float pixels = MousePosition() - half;
    return (perPixel != 0.0f ? pixels / perPixel : 0.0f) + start - size * 0.5f;
}

float SliderHandler::PageMovementValue()
{
    // Nine tenths of a page, so that a tenth of the old view stays visible: size 20 moves 30 to 48
    // or to 12. In a reversed range the step is negative.
    const float step = size * (start <= end ? 1.0f : -1.0f) * 0.9f;
    const float value = MousePosition() > PageUpMovementBound() ? currentValue + step : currentValue - step;
    return Clamp(value);
}

float SliderHandler::PageUpMovementBound()
{
    // The thumb's far edge, relative to the control like MousePosition. Presses on the thumb never
    // page, so a pointer not beyond this edge lies before the thumb.
    const Rect rect = ThumbRect();
    if (horiz)
        return rect.get_xMax() - position.m_XMin;
    return rect.get_yMax() - position.m_YMin;
}

int32_t SliderHandler::CurrentScrollTroughSide()
{
    const Vector2 mouse = CurrentEvent()->get_mousePosition();
    const Rect rect = ThumbRect();
    const float along = horiz ? mouse.x : mouse.y;
    // Comparing with the near edge is enough to tell the sides apart, since the callers have
    // already dealt with a pointer on the thumb.
    return along > (horiz ? rect.m_XMin : rect.m_YMin) ? 1 : -1;
}

float GUI::HorizontalSlider(Rect position, float value, float leftValue, float rightValue, GUIStyle* slider,
                            GUIStyle* thumb)
{
    EnsureInitialized();
    // Size 0 rules out page movements, so a press beside the thumb of a plain slider always jumps
    // there.
    return Slider(position, value, 0.0f, leftValue, rightValue, slider, thumb, true,
                  GUIUtility::GetControlID(sliderHash, FocusType::Native, position));
}

float GUI::VerticalSlider(Rect position, float value, float topValue, float bottomValue, GUIStyle* slider,
                          GUIStyle* thumb)
{
    EnsureInitialized();
    return Slider(position, value, 0.0f, topValue, bottomValue, slider, thumb, false,
                  GUIUtility::GetControlID(sliderHash, FocusType::Native, position));
}

float GUI::Slider(Rect position, float value, float size, float start, float end, GUIStyle* slider, GUIStyle* thumb,
                  bool horiz, int32_t id)
{
    GUIUtility::CheckOnGUI();
    SliderHandler handler(position, value, size, start, end, slider, thumb, horiz, id);
    return handler.Handle();
}

float GUI::HorizontalScrollbar(Rect position, float value, float size, float leftValue, float rightValue,
                               GUIStyle* style)
{
    return Scroller(position, value, size, leftValue, rightValue, style, SubStyle(style, "thumb"),
                    SubStyle(style, "leftbutton"), SubStyle(style, "rightbutton"), true);
}

float GUI::VerticalScrollbar(Rect position, float value, float size, float topValue, float bottomValue,
                             GUIStyle* style)
{
    return Scroller(position, value, size, topValue, bottomValue, style, SubStyle(style, "thumb"),
                    SubStyle(style, "upbutton"), SubStyle(style, "downbutton"), false);
}

float GUI::Scroller(Rect position, float value, float size, float leftValue, float rightValue, GUIStyle* slider,
                    GUIStyle* thumb, GUIStyle* leftButton, GUIStyle* rightButton, bool horiz)
{
    GUIUtility::CheckOnGUI();
    EnsureInitialized();
    // One id serves the trough and, as the scroller's id, both end buttons.
    const int32_t id = GUIUtility::GetControlID(sliderHash, FocusType::Passive, position);
    const float x = position.m_XMin;
    const float y = position.m_YMin;
    const float w = position.m_Width;
    const float h = position.m_Height;
    Rect trough;
    Rect first;
    Rect second;
    if (horiz)
    {
        const float lw = leftButton->get_fixedWidth();
        const float rw = rightButton->get_fixedWidth();
        // The buttons take their fixed sizes off the trough: a width of 200 with buttons of 15
        // leaves 170. A button style without a fixed width takes no room.
        trough = Rect(x + lw, y, w - lw - rw, h);
        first = Rect(x, y, lw, h);
        second = Rect(x + w - rw, y, rw, h);
    }
    else
    {
        const float th = leftButton->get_fixedHeight();
        const float bh = rightButton->get_fixedHeight();
        trough = Rect(x, y + th, w, h - th - bh);
        first = Rect(x, y, w, th);
        second = Rect(x, y + h - bh, w, bh);
    }
    value = Slider(trough, value, size, leftValue, rightValue, slider, thumb, horiz, id);
    Event* current = Event::get_current();
    // Read after the slider and before the buttons. If the type has turned to Used further down,
    // it was an end button that consumed the release.
    const bool wasMouseUp = current->get_type() == EventType::MouseUp;
    // Makes the first button move towards leftValue in either direction of the range; from 100 to
    // 0 it therefore raises the value.
    const float sign = leftValue < rightValue ? 1.0f : -1.0f;
    if (ScrollerRepeatButton(id, first, leftButton))
        value -= scrollStepSize * sign;
    if (ScrollerRepeatButton(id, second, rightButton))
        value += scrollStepSize * sign;
    if (wasMouseUp && current->get_type() == EventType::Used)
        scrollControlID = 0;
    // Applied in every event, so a value out of range is corrected even when nothing was pressed.
    if (leftValue < rightValue)
        return ClampLowerFirst(value, leftValue, rightValue - size);
    return ClampLowerFirst(value, rightValue, leftValue - size);
}

bool GUI::ScrollerRepeatButton(int32_t scrollerID, Rect rect, GUIStyle* style)
{
    if (!DoRepeatButton(rect, GUIContent::GetNone(), style, FocusType::Passive))
        return false;
    // True when this scrollbar was not the last one stepped, or when the release has cleared the
    // record.
    const bool first = scrollControlID != scrollerID;
    scrollControlID = scrollerID;
    bool result = false;
    const System::DateTime now = GUIClock::Read();
    if (first)
    {
        result = true;
        s_NextScrollStepTime = GUIClock::Later(now, kFirstRepeatMilliseconds);
    }
    else if (!GUIClock::Before(now, s_NextScrollStepTime))
    {
        result = true;
        s_NextScrollStepTime = GUIClock::Later(now, kRepeatMilliseconds);
    }
    // A held button sends no new input of its own, so each repaint asks for another to keep the
    // repeat running.
    if (Event::get_current()->get_type() == EventType::Repaint)
        InternalRepaintEditorWindow();
    return result;
}

SCRIPT_MEMBERS(SliderState)
{
    SCRIPT_FIELD(dragStartPos);
    SCRIPT_FIELD(dragStartValue);
    SCRIPT_FIELD(isDragging);
}
}
