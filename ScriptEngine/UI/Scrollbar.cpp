/*
 * Turns a value from 0 to 1 and a handle size into the handle's anchors, and turns drags, held
 * presses and navigation moves back into a value. Input handlers work out a new value, and Set
 * clamps it, redraws the handle through UpdateVisuals and then tells the listeners. Pointer
 * positions are measured in the handle's parent, which UpdateCachedReferences must have looked up
 * before a drag can work. A press starts a coroutine over ScrollbarClickRepeat, which calls back
 * into ClickRepeatStep and runs until m_IsPointerDownAndNotDragging is cleared. The blocks at the
 * end describe the types to the script runtime.
 */
#include "ScriptEngine/UI/Scrollbar.h"

#include <cmath>

#include "ScriptEngine/Attributes.h"
#include "ScriptEngine/Mathf.h"
#include "ScriptEngine/TypedLookups.h"
#include "ScriptEngine/YieldInstructions.h"

namespace RevazErevav::UI
{
namespace
{
// All four anchor components are claimed, although only one axis follows the value, because
// UpdateVisuals writes both anchor vectors whole and pins the other axis to 0 and 1.
constexpr DrivenTransformProperties kScrollbarDrivenAnchors = static_cast<DrivenTransformProperties>(
    static_cast<int32_t>(DrivenTransformProperties::AnchorMinX) | static_cast<int32_t>(DrivenTransformProperties::AnchorMinY) |
    static_cast<int32_t>(DrivenTransformProperties::AnchorMaxX) | static_cast<int32_t>(DrivenTransformProperties::AnchorMaxY));
}

Scrollbar::Scrollbar() : m_OnValueChanged(ScriptNew<ScrollEvent>()) {}

void Scrollbar::set_handleRect(RectTransform* value)
{
    if (SetPropertyUtility::SetClass(m_HandleRect, value))
    {
        // The container is derived from the handle, so it is refreshed first; left stale, drags
        // would still be measured in the old parent's rect.
        UpdateCachedReferences();
        UpdateVisuals();
    }
}

// Redraws the handle along the new direction but leaves the scrollbar's own layout alone;
// SetDirection is the variant that can flip the layout too.
void Scrollbar::set_direction(Direction value)
{
    if (SetPropertyUtility::SetStruct(m_Direction, value))
        UpdateVisuals();
}

float Scrollbar::get_value()
{
    // Snapping happens on reading, and m_Value keeps the raw number. With 5 steps a stored 0.4
    // becomes Round(1.6) / 4 = 0.5. A step count of 1 or less means no snapping, which also keeps
    // the divisor from being zero.
    if (m_NumberOfSteps > 1)
        return Mathf::Round(m_Value * static_cast<float>(m_NumberOfSteps - 1)) / static_cast<float>(m_NumberOfSteps - 1);
    return m_Value;
}

void Scrollbar::set_size(float value)
{
    // Clamped before the comparison, so setting 1.5 on a scrollbar whose size is already 1 counts
    // as no change.
    if (SetPropertyUtility::SetStruct(m_Size, Mathf::Clamp01(value)))
        UpdateVisuals();
}

void Scrollbar::set_numberOfSteps(int32_t value)
{
    if (SetPropertyUtility::SetStruct(m_NumberOfSteps, value))
    {
        // The raw value is passed through again because the new step count can change what
        // get_value returns. A stored 0.4 read as 0.4 before; with 5 steps it reads 0.5, so
        // listeners are called with 0.5.
        Set(m_Value, true);
        UpdateVisuals();
    }
}

void Scrollbar::Set(float input, bool sendCallback)
{
    const float currentValue = m_Value;
    // Stored before the comparison, so the raw value is kept even when the method returns early.
    // With 5 steps, going from 0.5 to 0.45 still reads 0.5: no redraw and no event, but m_Value is
    // now 0.45.
    m_Value = Mathf::Clamp01(input);
    if (currentValue == get_value())
        return;
    // The handle moves before the listeners run, so a listener that looks at the anchors finds
    // them matching the new value.
    UpdateVisuals();
    // A script may set the event list to none: the value and its visuals stand.
    if (sendCallback && m_OnValueChanged != nullptr)
        m_OnValueChanged->Invoke(get_value());
}

void Scrollbar::UpdateCachedReferences()
{
    // A handle without a parent has no track to slide in, so the container becomes null rather
    // than keeping the previous one.
    if (m_HandleRect && Object::op_Implicit(m_HandleRect->get_parent()))
        m_ContainerRect = m_HandleRect->get_parent()->GetComponent<RectTransform>();
    else
        m_ContainerRect = nullptr;
}

void Scrollbar::UpdateVisuals()
{
    // Cleared before the handle check, so a handle that was removed or replaced does not stay
    // marked as driven by this scrollbar.
    m_Tracker.Clear();
    if (!HasHandle())
        return;
    m_Tracker.Add(this, m_HandleRect.Get(), kScrollbarDrivenAnchors);
    Vector2 anchorMin(0, 0);
    Vector2 anchorMax(1, 1);
    // The handle covers m_Size of the track, so only the remaining 1 - m_Size is travel. With
    // value 0.25 and size 0.2, movement is 0.2 and the anchors run from 0.2 to 0.4; in a reversed
    // direction they run from 0.6 to 0.8.
    const float movement = get_value() * (1 - m_Size);
    const int32_t axis = GetAxis();
    if (ReverseValue())
    {
        anchorMin = WithAxis(anchorMin, axis, 1 - movement - m_Size);
        anchorMax = WithAxis(anchorMax, axis, 1 - movement);
    }
    else
    {
        anchorMin = WithAxis(anchorMin, axis, movement);
        anchorMax = WithAxis(anchorMax, axis, movement + m_Size);
    }
    m_HandleRect->set_anchorMin(anchorMin);
    m_HandleRect->set_anchorMax(anchorMax);
}

// Shared gate for presses and drags: the component must be active and interactable, and the button
// must be the left one.
bool Scrollbar::MayDrag(EventSystems::PointerEventData* eventData)
{
    return IsActive() && IsInteractable() && eventData->button == EventSystems::PointerInputButton::Left;
}

void Scrollbar::UpdateDrag(EventSystems::PointerEventData* eventData)
{
    if (eventData->button != EventSystems::PointerInputButton::Left || !HasHandle())
        return;
    Vector2 localCursor;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(m_ContainerRect.Get(), eventData->position,
                                                                  eventData->get_pressEventCamera(), localCursor))
        return;
    const Rect containerRect = m_ContainerRect->get_rect();
    // Taking off the grab offset gives the handle's centre, taking off the rect's position makes
    // it relative to the container's lower corner, and half the anchor-spanned size leads from
    // centre to corner. In a container 100 wide starting at x = -50, with size 0.2, no sizeDelta
    // and no offset, a cursor at x = 10 gives 10 + 50 - 10 = 50.
    const Vector2 handleCorner = localCursor - m_Offset - containerRect.get_position() -
                                 (m_HandleRect->get_rect().get_size() - m_HandleRect->get_sizeDelta()) * 0.5f;
    const float parentSize = GetAxis() == 0 ? containerRect.get_width() : containerRect.get_height();
    const float remainingSize = parentSize * (1 - m_Size);
    // A handle that fills the track leaves nothing to divide by. The negated test also rejects
    // NaN, which a plain <= 0 would let through.
    if (!(remainingSize > 0))
        return;
    // Corner position over free travel gives the value: 50 / 80 = 0.625 from left to right, 0.375
    // from right to left. Dragging beyond the track gives results outside 0 to 1, which Set
    // clamps.
    switch (m_Direction)
    {
    case Direction::LeftToRight:
        Set(handleCorner.x / remainingSize, true);
        break;
    case Direction::RightToLeft:
        Set(1.0f - handleCorner.x / remainingSize, true);
        break;
    case Direction::BottomToTop:
        Set(handleCorner.y / remainingSize, true);
        break;
    case Direction::TopToBottom:
        Set(1.0f - handleCorner.y / remainingSize, true);
        break;
    }
}

void Scrollbar::OnBeginDrag(EventSystems::PointerEventData* eventData)
{
    // Cleared ahead of the checks, so the press repeat ends once a drag begins, even if the drag
    // itself is then refused.
    m_IsPointerDownAndNotDragging = false;
    if (!MayDrag(eventData) || !HasHandle())
        return;
    // With a zero offset, a drag begun outside the handle brings the handle's centre to the
    // cursor. Begun inside it, the offset from the centre is kept, so the handle does not jump
    // when grabbed near an edge.
    m_Offset = Vector2(0, 0);
    Vector2 localMousePos;
    if (RectTransformUtility::RectangleContainsScreenPoint(m_HandleRect.Get(), eventData->position,
                                                           eventData->get_enterEventCamera()) &&
        RectTransformUtility::ScreenPointToLocalPointInRectangle(m_HandleRect.Get(), eventData->position,
                                                                 eventData->get_pressEventCamera(), localMousePos))
        m_Offset = localMousePos - m_HandleRect->get_rect().get_center();
}

void Scrollbar::OnDrag(EventSystems::PointerEventData* eventData)
{
    if (!MayDrag(eventData) || !HasHandle())
        return;
    UpdateDrag(eventData);
}

void Scrollbar::OnInitializePotentialDrag(EventSystems::PointerEventData* eventData)
{
    // Lets the drag begin at once instead of after the pointer has travelled the event system's
    // threshold distance.
    eventData->useDragThreshold = false;
}

void Scrollbar::OnPointerDown(EventSystems::PointerEventData* eventData)
{
    if (!MayDrag(eventData))
        return;
    Selectable::OnPointerDown(eventData);
    // Must be set before the coroutine starts: its first step reads the flag and would end the
    // repeat if it were still false.
    m_IsPointerDownAndNotDragging = true;
    auto* repeat = ScriptNew<ScrollbarClickRepeat>();
    repeat->m_Scrollbar = this;
    // The event object itself is kept, not a copy of its position, so each step uses whatever
    // position the object holds by then.
    repeat->m_EventData = eventData;
    m_PointerDownRepeat = StartCoroutine(static_cast<ScriptObject*>(repeat));
}

// There is no MayDrag check, so a release ends the repeat even if the scrollbar stopped being
// interactable during the press.
void Scrollbar::OnPointerUp(EventSystems::PointerEventData* eventData)
{
    Selectable::OnPointerUp(eventData);
    m_IsPointerDownAndNotDragging = false;
}

// The result says whether the press is still held, not whether the value moved. While the pointer
// is over the handle no step is taken, yet the repeat goes on.
bool Scrollbar::ClickRepeatStep(EventSystems::PointerEventData* eventData)
{
    if (!m_IsPointerDownAndNotDragging)
        return false;
    // Without a live handle there is no side of it to press on; the press is held all the same.
    Vector2 localMousePos;
    if (m_HandleRect &&
        !RectTransformUtility::RectangleContainsScreenPoint(m_HandleRect.Get(), eventData->position,
                                                            eventData->get_enterEventCamera()) &&
        RectTransformUtility::ScreenPointToLocalPointInRectangle(m_HandleRect.Get(), eventData->position,
                                                                 eventData->get_pressEventCamera(), localMousePos))
    {
        const float axisCoordinate = GetAxis() == 0 ? localMousePos.x : localMousePos.y;
        set_value(axisCoordinate < 0 ? get_value() - m_Size : get_value() + m_Size);
    }
    return true;
}

// Returning false ends the coroutine. Returning true with an end-of-frame wait as the current item
// spaces the steps one frame apart.
bool ScrollbarClickRepeat::MoveNext()
{
    if (!m_Scrollbar->ClickRepeatStep(m_EventData))
    {
        if (m_Scrollbar->m_PointerDownRepeat != nullptr)
            m_Scrollbar->StopCoroutine(m_Scrollbar->m_PointerDownRepeat);
        m_Scrollbar->m_PointerDownRepeat = nullptr;
        return false;
    }
    m_Current = ScriptNew<WaitForEndOfFrame>();
    return true;
}

// A move changes the value only if it runs along the scrollbar's axis and there is no selectable
// to go to on that side; otherwise Selectable handles it as navigation.
void Scrollbar::OnMove(EventSystems::AxisEventData* eventData)
{
    if (!IsActive() || !IsInteractable())
    {
        Selectable::OnMove(eventData);
        return;
    }
    const bool horizontal = GetAxis() == 0;
    const bool reverse = ReverseValue();
    const float step = get_stepSize();
    switch (eventData->moveDir)
    {
    case EventSystems::MoveDirection::Left:
        if (horizontal && !Object::op_Implicit(FindSelectableOnLeft()))
            Set(reverse ? get_value() + step : get_value() - step, true);
        else
            Selectable::OnMove(eventData);
        break;
    case EventSystems::MoveDirection::Right:
        if (horizontal && !Object::op_Implicit(FindSelectableOnRight()))
            Set(reverse ? get_value() - step : get_value() + step, true);
        else
            Selectable::OnMove(eventData);
        break;
    case EventSystems::MoveDirection::Up:
        if (!horizontal && !Object::op_Implicit(FindSelectableOnUp()))
            Set(reverse ? get_value() - step : get_value() + step, true);
        else
            Selectable::OnMove(eventData);
        break;
    case EventSystems::MoveDirection::Down:
        if (!horizontal && !Object::op_Implicit(FindSelectableOnDown()))
            Set(reverse ? get_value() + step : get_value() - step, true);
        else
            Selectable::OnMove(eventData);
        break;
    default:
        break;
    }
}

// Under automatic navigation a horizontal scrollbar reports no neighbour on its left or right,
// which leaves those moves to OnMove for changing the value. In other modes, a neighbour found by
// Selectable takes the move instead.
Selectable* Scrollbar::FindSelectableOnLeft()
{
    if (m_Navigation.m_Mode == NavigationMode::Automatic && GetAxis() == 0)
        return nullptr;
    return Selectable::FindSelectableOnLeft();
}

Selectable* Scrollbar::FindSelectableOnRight()
{
    if (m_Navigation.m_Mode == NavigationMode::Automatic && GetAxis() == 0)
        return nullptr;
    return Selectable::FindSelectableOnRight();
}

// The same rule for vertical scrollbars: automatic navigation gives up the up and down neighbours
// so that those moves scroll.
Selectable* Scrollbar::FindSelectableOnUp()
{
    if (m_Navigation.m_Mode == NavigationMode::Automatic && GetAxis() == 1)
        return nullptr;
    return Selectable::FindSelectableOnUp();
}

Selectable* Scrollbar::FindSelectableOnDown()
{
    if (m_Navigation.m_Mode == NavigationMode::Automatic && GetAxis() == 1)
        return nullptr;
    return Selectable::FindSelectableOnDown();
}

void Scrollbar::SetDirection(Direction direction, bool includeRectLayouts)
{
    // Both are read before set_direction, since they depend on the direction and are compared with
    // the new ones below.
    const int32_t oldAxis = GetAxis();
    const bool oldReverse = ReverseValue();
    set_direction(direction);
    if (!includeRectLayouts)
        return;
    auto* own = GetComponent<RectTransform>();
    // The two flips are independent. Left-to-right to bottom-to-top swaps the axes only,
    // left-to-right to right-to-left mirrors only, and left-to-right to top-to-bottom does both,
    // mirroring on the new axis.
    if (GetAxis() != oldAxis)
        RectTransformUtility::FlipLayoutAxes(own, true, true);
    if (ReverseValue() != oldReverse)
        RectTransformUtility::FlipLayoutOnAxis(own, GetAxis(), true, true);
}

void Scrollbar::OnEnable()
{
    Selectable::OnEnable();
    // A stored size that is no finite number would put NaN in the handle's anchors: it is taken
    // as the size setter takes it (NaN and below as 0, above as 1). A finite size stays as stored.
    if (!std::isfinite(m_Size))
        m_Size = Mathf::Clamp01(m_Size);
    UpdateCachedReferences();
    // Brings a stored value into 0 to 1 without calling listeners, so enabling the component is
    // not reported as a scroll.
    Set(m_Value, false);
    // Needed even after Set, which returns before drawing when the value has not changed.
    UpdateVisuals();
}

void Scrollbar::OnDisable()
{
    // A switched-off scrollbar hears no release: the press beside the handle ends here, so its
    // repeat stops at its next step instead of stepping the value every frame.
    m_IsPointerDownAndNotDragging = false;
    // Gives up the hold on the handle's anchors while the scrollbar is off; the redraw in OnEnable
    // claims them again.
    m_Tracker.Clear();
    Selectable::OnDisable();
}

void Scrollbar::OnRectTransformDimensionsChange()
{
    Selectable::OnRectTransformDimensionsChange();
    // Resizes can arrive while the scrollbar is off, and redrawing then would claim the handle
    // that OnDisable has just released.
    if (IsActive())
        UpdateVisuals();
}
}

using namespace RevazErevav;
using namespace RevazErevav::UI;

SCRIPT_ENUM_MEMBERS(ScrollbarDirection)
{
    SCRIPT_ENUM_MEMBER(LeftToRight);
    SCRIPT_ENUM_MEMBER(RightToLeft);
    SCRIPT_ENUM_MEMBER(BottomToTop);
    SCRIPT_ENUM_MEMBER(TopToBottom);
}

SCRIPT_MEMBERS(Scrollbar::ScrollEvent)
{
    // Lets the event list be saved as part of the scrollbar, whose m_OnValueChanged field is
    // marked for serialization below.
    builder.Serializable();
}

SCRIPT_MEMBERS(Scrollbar)
{
    // SetDirection passes the object's own RectTransform on without checking it, so the component
    // depends on one being present.
    builder.Attribute<RequireComponent>(ScriptTypeArgument<RectTransform>());
    builder.Interface<EventSystems::IBeginDragHandler>();
    builder.Interface<EventSystems::IInitializePotentialDragHandler>();
    builder.Interface<EventSystems::IDragHandler>();
    builder.Interface<ICanvasElement>();
    SCRIPT_FIELD(m_HandleRect).Private().Attribute<SerializeField>();
    SCRIPT_FIELD(m_Direction).Private().Attribute<SerializeField>();
    SCRIPT_FIELD(m_Value).Private().Attribute<SerializeField>();
    SCRIPT_FIELD(m_Size).Private().Attribute<SerializeField>();
    SCRIPT_FIELD(m_NumberOfSteps).Private().Attribute<SerializeField>();
    SCRIPT_FIELD(m_OnValueChanged).Private().Attribute<SerializeField>();
    // From here on the fields are runtime state and are not saved. The container, for instance, is
    // looked up again from the handle in OnEnable.
    SCRIPT_FIELD(m_ContainerRect).Private().NotSerialized();
    SCRIPT_FIELD(m_Offset).Private().NotSerialized();
    SCRIPT_FIELD(m_Tracker).Private().NotSerialized();
    SCRIPT_FIELD(m_PointerDownRepeat).Private().NotSerialized();
    SCRIPT_FIELD(m_IsPointerDownAndNotDragging).Private().NotSerialized();
    SCRIPT_METHOD(get_handleRect);
    SCRIPT_METHOD(set_handleRect);
    SCRIPT_METHOD(get_direction);
    SCRIPT_METHOD(set_direction);
    SCRIPT_METHOD(get_value);
    SCRIPT_METHOD(set_value);
    SCRIPT_METHOD(get_size);
    SCRIPT_METHOD(set_size);
    SCRIPT_METHOD(get_numberOfSteps);
    SCRIPT_METHOD(set_numberOfSteps);
    SCRIPT_METHOD(get_onValueChanged);
    SCRIPT_METHOD(set_onValueChanged);
    SCRIPT_METHOD(get_stepSize);
    SCRIPT_METHOD(SetDirection);
    SCRIPT_METHOD(OnEnable).Virtual();
    SCRIPT_METHOD(OnDisable).Virtual();
    SCRIPT_METHOD(OnRectTransformDimensionsChange).Virtual();
    SCRIPT_METHOD(OnPointerDown).Virtual();
    SCRIPT_METHOD(OnPointerUp).Virtual();
    SCRIPT_METHOD(OnMove).Virtual();
    SCRIPT_METHOD(FindSelectableOnLeft).Virtual();
    SCRIPT_METHOD(FindSelectableOnRight).Virtual();
    SCRIPT_METHOD(FindSelectableOnUp).Virtual();
    SCRIPT_METHOD(FindSelectableOnDown).Virtual();
    SCRIPT_METHOD(Rebuild).Virtual();
    SCRIPT_METHOD(OnBeginDrag).Virtual();
    SCRIPT_METHOD(OnDrag).Virtual();
    SCRIPT_METHOD(OnInitializePotentialDrag).Virtual();
}

SCRIPT_MEMBERS(ScrollbarClickRepeat)
{
    // The enumerator interface is what allows the object to be run as a coroutine, stepped through
    // MoveNext and get_Current.
    builder.Interface<System::Collections::IEnumerator>();
    SCRIPT_FIELD(m_Scrollbar).Private();
    SCRIPT_FIELD(m_EventData).Private();
    SCRIPT_FIELD(m_Current).Private();
    SCRIPT_METHOD(MoveNext);
    SCRIPT_METHOD(get_Current);
}
