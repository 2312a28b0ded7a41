/*
 * Keeps one number inside a range, shows it through the anchors of a fill and a handle, and turns
 * pointer and move input back into that number. Input, the range setters and enabling all go
 * through Set, which clamps, rounds, drops an unchanged value, redraws and then raises the event.
 * Drawing and dragging depend on the parent rectangles cached by UpdateCachedReferences, so that
 * has to run first whenever a fill or handle is replaced. The closing section describes the
 * members to the script runtime.
 */
#include "ScriptEngine/UI/Slider.h"

#include <cmath>

#include "ScriptEngine/Attributes.h"
#include "ScriptEngine/Mathf.h"
#include "ScriptEngine/TypedLookups.h"
#include "ScriptEngine/UI/Image.h"
#include "ScriptEngine/UI/SetPropertyUtility.h"

namespace RevazErevav::UI
{
namespace
{
// The flags are joined as integers and cast back to the enum. All four anchor components are
// listed because UpdateVisuals writes both whole anchor vectors, the cross axis included.
constexpr DrivenTransformProperties kDrivenAnchors = static_cast<DrivenTransformProperties>(
    static_cast<int32_t>(DrivenTransformProperties::AnchorMinX) | static_cast<int32_t>(DrivenTransformProperties::AnchorMinY) |
    static_cast<int32_t>(DrivenTransformProperties::AnchorMaxX) | static_cast<int32_t>(DrivenTransformProperties::AnchorMaxY));
}

// The event exists from construction, so listeners can be added before the slider is first
// enabled.
Slider::Slider() : m_OnValueChanged(ScriptNew<SliderEvent>()) {}

void Slider::set_fillRect(RectTransform* value)
{
    if (SetPropertyUtility::SetClass(m_FillRect, value))
    {
        // The cached container and image belong to the previous rectangle. Drawing first would
        // test and use those old references.
        UpdateCachedReferences();
        UpdateVisuals();
    }
}

void Slider::set_handleRect(RectTransform* value)
{
    if (SetPropertyUtility::SetClass(m_HandleRect, value))
    {
        // Same order as for the fill: the handle's parent must be looked up before anything is
        // drawn or dragged against it.
        UpdateCachedReferences();
        UpdateVisuals();
    }
}

void Slider::set_direction(Direction value)
{
    // The value is unchanged and only its placing moves: at 0.3 of the range, LeftToRight puts the
    // fill's right anchor at 0.3, while RightToLeft puts its left anchor at 0.7. The layout itself
    // is not flipped here; SetDirection does that.
    if (SetPropertyUtility::SetStruct(m_Direction, value))
        UpdateVisuals();
}

void Slider::set_minValue(float value)
{
    if (SetPropertyUtility::SetStruct(m_MinValue, value))
    {
        // Passes the stored value through the new bound: with value 2, raising the minimum to 5
        // makes it 5 and raises the event.
        Set(m_Value);
        // Needed even when Set returned early, because the same value now sits elsewhere in the
        // range: 5 is at 0.5 in 0..10 but at about 0.17 in 4..10.
        UpdateVisuals();
    }
}

void Slider::set_maxValue(float value)
{
    if (SetPropertyUtility::SetStruct(m_MaxValue, value))
    {
        // With value 8, lowering the maximum to 5 makes it 5 and raises the event; a value still
        // within the range is kept, and only the redraw below shows the new proportion.
        Set(m_Value);
        UpdateVisuals();
    }
}

void Slider::set_wholeNumbers(bool value)
{
    if (SetPropertyUtility::SetStruct(m_WholeNumbers, value))
    {
        // Switching on turns a stored 2.6 into 3. Switching off later leaves 3, as the lost
        // fraction is not kept.
        Set(m_Value);
        UpdateVisuals();
    }
}

float Slider::get_value()
{
    // The field can be filled by deserialisation without passing through Set, so the rounding is
    // repeated on reading.
    return m_WholeNumbers ? Mathf::Round(m_Value) : m_Value;
}

float Slider::get_normalizedValue()
{
    // Bounds that are nearly equal leave no width to measure against, so the value counts as being
    // at the start.
    if (Mathf::Approximately(m_MinValue, m_MaxValue))
        return 0;
    // A range without an end (or of NaN) has no place for the value in it: it shows as empty, as
    // no range does, rather than putting NaN in every anchor.
    const float normalized = Mathf::InverseLerp(m_MinValue, m_MaxValue, get_value());
    return std::isnan(normalized) ? 0 : normalized;
}

void Slider::set_normalizedValue(float value)
{
    // The fraction becomes a value first and meets the whole-number rule afterwards in Set: 0.4 of
    // 0..3 is 1.2, which is stored as 1.
    set_value(Mathf::Lerp(m_MinValue, m_MaxValue, value));
}

// The one place that changes m_Value. Passing false for sendCallback still stores and redraws but
// tells no listener.
void Slider::Set(float input, bool sendCallback)
{
    // NaN passes both bounds unclamped and would put NaN in every anchor: it is taken as the
    // minimum, as the engine's clamp takes it (a NaN stored value too, at the next enable).
    float newValue = std::isnan(input) || input < m_MinValue ? m_MinValue : (input > m_MaxValue ? m_MaxValue : input);
    // Rounding precedes the comparison below, so dragging from 2.1 to 2.3 gives 2 both times and
    // raises no event.
    if (m_WholeNumbers)
        newValue = Mathf::Round(newValue);
    // An unchanged value causes neither redraw nor event, so callers that changed something else
    // must redraw themselves. It also ends the recursion when a listener sets the same value
    // again.
    if (m_Value == newValue)
        return;
    // Stored and drawn before the event is raised, so a listener that reads the slider sees the
    // new value.
    m_Value = newValue;
    UpdateVisuals();
    // A script may set the event list to none: the value and its visuals stand.
    if (sendCallback && m_OnValueChanged != nullptr)
        m_OnValueChanged->Invoke(newValue);
}

// Finds each rectangle's parent, because anchors are fractions of the parent and dragging is
// measured in it. Run on enabling and when a rectangle is replaced; moving a fill or handle to
// another parent in between is not noticed here.
void Slider::UpdateCachedReferences()
{
    if (m_FillRect)
    {
        m_FillTransform = m_FillRect->get_transform();
        // An Image is optional: without one the fill is shown by its anchors alone.
        m_FillImage = m_FillRect->GetComponent<Image>();
        if (Object::op_Implicit(m_FillTransform->get_parent()))
            m_FillContainerRect = m_FillTransform->get_parent()->GetComponent<RectTransform>();
    }
    else
    {
        // With the container empty, UpdateVisuals skips the fill and UpdateDrag cannot choose its
        // parent as the drag area.
        m_FillContainerRect = nullptr;
        m_FillImage = nullptr;
    }
    // The handle is placed by anchors only, so no image is looked up for it.
    if (m_HandleRect)
    {
        m_HandleTransform = m_HandleRect->get_transform();
        if (Object::op_Implicit(m_HandleTransform->get_parent()))
            m_HandleContainerRect = m_HandleTransform->get_parent()->GetComponent<RectTransform>();
    }
    else
    {
        m_HandleContainerRect = nullptr;
    }
}

void Slider::UpdateVisuals()
{
    // The registrations are dropped and made anew on each pass, so a rectangle that was replaced
    // or removed does not stay marked as driven by this slider.
    m_Tracker.Clear();
    const int32_t axis = GetAxis();
    // A fill or handle destroyed since it was cached counts as none: what is left is still shown.
    if (m_FillContainerRect && m_FillRect)
    {
        m_Tracker.Add(this, m_FillRect.Get(), kDrivenAnchors);
        // Starts from a full stretch over the container and moves one anchor on the slider's axis,
        // leaving the cross axis at 0..1. At 0.3, LeftToRight gives x from 0 to 0.3 and
        // RightToLeft gives 0.7 to 1. A Filled image keeps the full stretch and shows the value by
        // its amount, without regard to the direction.
        Vector2 anchorMin(0, 0);
        Vector2 anchorMax(1, 1);
        if (m_FillImage && m_FillImage->get_type() == ImageType::Filled)
            m_FillImage->set_fillAmount(get_normalizedValue());
        else if (ReverseValue())
            anchorMin = WithAxis(anchorMin, axis, 1 - get_normalizedValue());
        else
            anchorMax = WithAxis(anchorMax, axis, get_normalizedValue());
        m_FillRect->set_anchorMin(anchorMin);
        m_FillRect->set_anchorMax(anchorMax);
    }
    if (m_HandleContainerRect && m_HandleRect)
    {
        m_Tracker.Add(this, m_HandleRect.Get(), kDrivenAnchors);
        // Both anchors take this position on the axis, so the handle is pinned to a line and its
        // length there does not vary with the value. At 0.3 reversed, the line is at 0.7.
        const float position = ReverseValue() ? 1 - get_normalizedValue() : get_normalizedValue();
        const Vector2 anchorMin = WithAxis(Vector2(0, 0), axis, position);
        const Vector2 anchorMax = WithAxis(Vector2(1, 1), axis, position);
        m_HandleRect->set_anchorMin(anchorMin);
        m_HandleRect->set_anchorMax(anchorMax);
    }
}

bool Slider::MayDrag(EventSystems::PointerEventData* eventData)
{
    // Asked on the press and again on each drag event, so a slider that becomes inactive or not
    // interactable in mid-drag stops following the pointer.
    return IsActive() && IsInteractable() && eventData->button == EventSystems::PointerInputButton::Left;
}

void Slider::UpdateDrag(EventSystems::PointerEventData* eventData, Camera* cam)
{
    // The handle's parent is preferred, and the fill's parent serves a slider that has no handle.
    RectTransform* clickRect = m_HandleContainerRect ? m_HandleContainerRect.Get() : m_FillContainerRect.Get();
    const int32_t axis = GetAxis();
    // The size is the divisor below. Written as not greater than zero, the test turns away NaN as
    // well as zero and negative sizes.
    if (!Object::op_Implicit(clickRect) || !(OnAxis(clickRect->get_rect().get_size(), axis) > 0))
        return;
    Vector2 localCursor;
    // A pointer that cannot be projected onto the rectangle leaves the value as it was.
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(clickRect, eventData->position, cam, localCursor))
        return;
    const Rect rect = clickRect->get_rect();
    // The local point is relative to the pivot; subtracting the rectangle's position measures it
    // from the lower left corner. With x from -50 and width 200, a local 0 becomes 50.
    localCursor = localCursor - rect.get_position();
    // The grab offset is taken off so a handle held off-centre does not jump: 50 less an offset of
    // 10, over 200, is 0.2. The clamp holds the value at an end when the pointer leaves the
    // rectangle.
    const float value = Mathf::Clamp01(OnAxis(localCursor - m_Offset, axis) / OnAxis(rect.get_size(), axis));
    set_normalizedValue(ReverseValue() ? 1 - value : value);
}

void Slider::OnPointerDown(EventSystems::PointerEventData* eventData)
{
    if (!MayDrag(eventData))
        return;
    // The base handles the press as for any control before the slider acts on it.
    Selectable::OnPointerDown(eventData);
    // Cleared for each press; an offset left from an earlier handle grab would otherwise shift a
    // press on the track.
    m_Offset = Vector2(0, 0);
    if (m_HandleContainerRect && m_HandleRect &&
        RectTransformUtility::RectangleContainsScreenPoint(m_HandleRect.Get(), eventData->position,
                                                           eventData->get_enterEventCamera()))
    {
        // A press on the handle only records where it was grabbed, and the value waits for the
        // first drag.
        Vector2 localMousePos;
        if (RectTransformUtility::ScreenPointToLocalPointInRectangle(m_HandleRect.Get(), eventData->position,
                                                                     eventData->get_pressEventCamera(), localMousePos))
            m_Offset = localMousePos;
    }
    else
    {
        // A press anywhere else moves the value straight to the pointer.
        UpdateDrag(eventData, eventData->get_pressEventCamera());
    }
}

void Slider::OnDrag(EventSystems::PointerEventData* eventData)
{
    if (!MayDrag(eventData))
        return;
    UpdateDrag(eventData, eventData->get_pressEventCamera());
}

void Slider::OnInitializePotentialDrag(EventSystems::PointerEventData* eventData)
{
    // Dragging begins with the first movement, so small adjustments are not swallowed by the
    // threshold.
    eventData->useDragThreshold = false;
}

void Slider::OnMove(EventSystems::AxisEventData* eventData)
{
    // A slider that cannot be used does not step, but the move still reaches the base navigation.
    if (!IsActive() || !IsInteractable())
    {
        Selectable::OnMove(eventData);
        return;
    }
    const bool horizontal = GetAxis() == 0;
    const bool reverse = ReverseValue();
    switch (eventData->moveDir)
    {
    case EventSystems::MoveDirection::Left:
        // Steps only if no neighbour lies that way; otherwise the move navigates. In 0..1 from
        // 0.5, left gives 0.4, or 0.6 when the direction is reversed. At an end Set clamps back to
        // the same value and nothing happens.
        if (horizontal && !Object::op_Implicit(FindSelectableOnLeft()))
            Set(reverse ? get_value() + StepSize() : get_value() - StepSize());
        else
            Selectable::OnMove(eventData);
        break;
    case EventSystems::MoveDirection::Right:
        if (horizontal && !Object::op_Implicit(FindSelectableOnRight()))
            Set(reverse ? get_value() - StepSize() : get_value() + StepSize());
        else
            Selectable::OnMove(eventData);
        break;
    case EventSystems::MoveDirection::Up:
        // On a vertical slider up raises the value, unless larger values lie downwards
        // (TopToBottom).
        if (!horizontal && !Object::op_Implicit(FindSelectableOnUp()))
            Set(reverse ? get_value() - StepSize() : get_value() + StepSize());
        else
            Selectable::OnMove(eventData);
        break;
    case EventSystems::MoveDirection::Down:
        if (!horizontal && !Object::op_Implicit(FindSelectableOnDown()))
            Set(reverse ? get_value() + StepSize() : get_value() - StepSize());
        else
            Selectable::OnMove(eventData);
        break;
    default:
        break;
    }
}

Selectable* Slider::FindSelectableOnLeft()
{
    // Automatic mode would nearly always offer some neighbour, and the slider could then not be
    // stepped. Reporting none along its own axis makes OnMove step; in the other modes the base
    // decides.
    if (m_Navigation.m_Mode == NavigationMode::Automatic && GetAxis() == 0)
        return nullptr;
    return Selectable::FindSelectableOnLeft();
}

Selectable* Slider::FindSelectableOnRight()
{
    if (m_Navigation.m_Mode == NavigationMode::Automatic && GetAxis() == 0)
        return nullptr;
    return Selectable::FindSelectableOnRight();
}

Selectable* Slider::FindSelectableOnUp()
{
    // The vertical counterpart: a vertical slider keeps up and down, while a horizontal one still
    // navigates by them.
    if (m_Navigation.m_Mode == NavigationMode::Automatic && GetAxis() == 1)
        return nullptr;
    return Selectable::FindSelectableOnUp();
}

Selectable* Slider::FindSelectableOnDown()
{
    if (m_Navigation.m_Mode == NavigationMode::Automatic && GetAxis() == 1)
        return nullptr;
    return Selectable::FindSelectableOnDown();
}

void Slider::SetDirection(Direction direction, bool includeRectLayouts)
{
    // Both must be read before set_direction, since they are computed from the direction it
    // replaces.
    const int32_t oldAxis = GetAxis();
    const bool oldReverse = ReverseValue();
    set_direction(direction);
    if (!includeRectLayouts)
        return;
    // The type is registered below as requiring a RectTransform, so one is expected on the same
    // object.
    auto* own = GetComponent<RectTransform>();
    // A change of axis and a change of sense are handled separately: LeftToRight to TopToBottom
    // needs both flips, LeftToRight to RightToLeft only the second, which mirrors along the new
    // axis.
    if (GetAxis() != oldAxis)
        RectTransformUtility::FlipLayoutAxes(own, true, true);
    if (ReverseValue() != oldReverse)
        RectTransformUtility::FlipLayoutOnAxis(own, GetAxis(), true, true);
}

void Slider::OnEnable()
{
    Selectable::OnEnable();
    // References come before Set, which may draw and needs the containers.
    UpdateCachedReferences();
    // Brings a loaded value into range and rounding without raising the event, so enabling does
    // not look like a change by the user.
    Set(m_Value, false);
    // Set returns early for a value already in order, so the drawing has to be asked for here.
    UpdateVisuals();
}

void Slider::OnDisable()
{
    // Releases the driven anchors while the slider is off; the next OnEnable registers them again
    // through UpdateVisuals.
    m_Tracker.Clear();
    Selectable::OnDisable();
}

void Slider::OnRectTransformDimensionsChange()
{
    Selectable::OnRectTransformDimensionsChange();
    // An inactive slider must not take hold of the anchors again after OnDisable released them.
    if (IsActive())
        UpdateVisuals();
}
}

using namespace RevazErevav;
using namespace RevazErevav::UI;

SCRIPT_ENUM_MEMBERS(SliderDirection)
{
    SCRIPT_ENUM_MEMBER(LeftToRight);
    SCRIPT_ENUM_MEMBER(RightToLeft);
    SCRIPT_ENUM_MEMBER(BottomToTop);
    SCRIPT_ENUM_MEMBER(TopToBottom);
}

SCRIPT_MEMBERS(Slider::SliderEvent)
{
    // The event is stored in a serialized field, so its type must be serializable for the
    // listeners to be saved with the slider.
    builder.Serializable();
}

SCRIPT_MEMBERS(Slider)
{
    builder.Attribute<RequireComponent>(ScriptTypeArgument<RectTransform>());
    // Only the interfaces that Slider adds are listed; the pointer, selection and move handlers
    // belong to Selectable.
    builder.Interface<EventSystems::IDragHandler>();
    builder.Interface<EventSystems::IInitializePotentialDragHandler>();
    builder.Interface<ICanvasElement>();
    // Private to scripts yet saved: SerializeField marks the settings that make up the slider's
    // stored state.
    SCRIPT_FIELD(m_FillRect).Private().Attribute<SerializeField>();
    SCRIPT_FIELD(m_HandleRect).Private().Attribute<SerializeField>();
    SCRIPT_FIELD(m_Direction).Private().Attribute<SerializeField>();
    SCRIPT_FIELD(m_MinValue).Private().Attribute<SerializeField>();
    SCRIPT_FIELD(m_MaxValue).Private().Attribute<SerializeField>();
    SCRIPT_FIELD(m_WholeNumbers).Private().Attribute<SerializeField>();
    SCRIPT_FIELD(m_Value).Private().Attribute<SerializeField>();
    SCRIPT_FIELD(m_OnValueChanged).Private().Attribute<SerializeField>();
    // From here on the fields are caches or passing state, found again in OnEnable or set during a
    // press, so they are kept out of the saved data.
    SCRIPT_FIELD(m_FillImage).Private().NotSerialized();
    SCRIPT_FIELD(m_FillTransform).Private().NotSerialized();
    SCRIPT_FIELD(m_FillContainerRect).Private().NotSerialized();
    SCRIPT_FIELD(m_HandleTransform).Private().NotSerialized();
    SCRIPT_FIELD(m_HandleContainerRect).Private().NotSerialized();
    SCRIPT_FIELD(m_Offset).Private().NotSerialized();
    SCRIPT_FIELD(m_Tracker).Private().NotSerialized();
    SCRIPT_METHOD(get_fillRect);
    SCRIPT_METHOD(set_fillRect);
    SCRIPT_METHOD(get_handleRect);
    SCRIPT_METHOD(set_handleRect);
    SCRIPT_METHOD(get_direction);
    SCRIPT_METHOD(set_direction);
    SCRIPT_METHOD(get_minValue);
    SCRIPT_METHOD(set_minValue);
    SCRIPT_METHOD(get_maxValue);
    SCRIPT_METHOD(set_maxValue);
    SCRIPT_METHOD(get_wholeNumbers);
    SCRIPT_METHOD(set_wholeNumbers);
    SCRIPT_METHOD(get_value);
    SCRIPT_METHOD(set_value);
    SCRIPT_METHOD(get_normalizedValue);
    SCRIPT_METHOD(set_normalizedValue);
    SCRIPT_METHOD(get_onValueChanged);
    SCRIPT_METHOD(set_onValueChanged);
    // Set is overloaded, so each cast picks one signature; a bare &Slider::Set would be ambiguous.
    // Both are registered under the same name.
    builder.Method<static_cast<void (Slider::*)(float)>(&Slider::Set)>("Set");
    builder.Method<static_cast<void (Slider::*)(float, bool)>(&Slider::Set)>("Set");
    SCRIPT_METHOD(SetDirection);
    SCRIPT_METHOD(OnEnable).Virtual();
    SCRIPT_METHOD(OnDisable).Virtual();
    SCRIPT_METHOD(OnRectTransformDimensionsChange).Virtual();
    SCRIPT_METHOD(OnPointerDown).Virtual();
    SCRIPT_METHOD(OnMove).Virtual();
    SCRIPT_METHOD(FindSelectableOnLeft).Virtual();
    SCRIPT_METHOD(FindSelectableOnRight).Virtual();
    SCRIPT_METHOD(FindSelectableOnUp).Virtual();
    SCRIPT_METHOD(FindSelectableOnDown).Virtual();
    SCRIPT_METHOD(OnInitializePotentialDrag).Virtual();
    SCRIPT_METHOD(OnDrag).Virtual();
    SCRIPT_METHOD(Rebuild).Virtual();
}
