/*
 * Moves a content rect inside a view rect by drag, wheel, inertia, scrollbar or script. Input
 * handlers and LateUpdate work out an anchored position and pass it to SetContentAnchoredPosition,
 * while scrollbars and scripts go through SetNormalizedPosition. Both paths rely on m_ViewBounds
 * and m_ContentBounds, which are in the view's local space and must be refreshed by UpdateBounds
 * before they are read. LateUpdate compares the bounds and position with those last recorded, and
 * on a difference it updates the scrollbars, raises the value event and records the new state.
 */
#include "ScriptEngine/UI/ScrollRect.h"

#include <cfloat>
#include <cmath>

#include "ScriptEngine/Attributes.h"
#include "ScriptEngine/Canvas.h"
#include "ScriptEngine/Mathf.h"
#include "ScriptEngine/Time.h"
#include "ScriptEngine/TypedLookups.h"
#include "ScriptEngine/UI/Slider.h"
#include "ScriptEngine/UI/UIText.h"
#include "ScriptEngine/UI/Scrollbar.h"
#include "ScriptEngine/Values/Matrix4x4.h"

namespace RevazErevav::UI
{
// The event exists from construction on, so listeners can be added before the component is
// enabled.
ScrollRect::ScrollRect() : m_OnValueChanged(ScriptNew<ScrollRectEvent>()) {}

// The name has to be that of a method registered at the end of the file. Each call builds a new
// delegate, so taking a listener off relies on delegates matching by target and method, not by
// identity.
Events::DarevAction<float>* ScrollRect::Listener(const char* method)
{
    return ScriptDelegateCreate<Events::DarevAction<float>>(this, FindScriptMethod<ScrollRect>(method));
}

// The value event of a live scrollbar; none for a scrollbar that is none, destroyed or whose event
// list a script set to none, which has no listener to add or remove.
Events::DarevEvent<float>* ScrollRect::ValueEventOf(const ObjectRef<Scrollbar>& scrollbar)
{
    return scrollbar ? scrollbar->get_onValueChanged() : nullptr;
}

void ScrollRect::AddScrollbarListeners()
{
    if (auto* values = ValueEventOf(m_HorizontalScrollbar))
        values->AddListener(Listener("SetHorizontalNormalizedPosition"));
    if (auto* values = ValueEventOf(m_VerticalScrollbar))
        values->AddListener(Listener("SetVerticalNormalizedPosition"));
}

void ScrollRect::RemoveScrollbarListeners()
{
    if (auto* values = ValueEventOf(m_HorizontalScrollbar))
        values->RemoveListener(Listener("SetHorizontalNormalizedPosition"));
    if (auto* values = ValueEventOf(m_VerticalScrollbar))
        values->RemoveListener(Listener("SetVerticalNormalizedPosition"));
}

void ScrollRect::set_horizontalScrollbar(Scrollbar* value)
{
    // The old scrollbar is let go before the field is overwritten; afterwards nothing here could
    // reach it, and it would go on moving this content.
    if (auto* values = ValueEventOf(m_HorizontalScrollbar))
        values->RemoveListener(Listener("SetHorizontalNormalizedPosition"));
    m_HorizontalScrollbar = value;
    if (auto* values = ValueEventOf(m_HorizontalScrollbar))
        values->AddListener(Listener("SetHorizontalNormalizedPosition"));
}

void ScrollRect::set_verticalScrollbar(Scrollbar* value)
{
    if (auto* values = ValueEventOf(m_VerticalScrollbar))
        values->RemoveListener(Listener("SetVerticalNormalizedPosition"));
    m_VerticalScrollbar = value;
    if (auto* values = ValueEventOf(m_VerticalScrollbar))
        values->AddListener(Listener("SetVerticalNormalizedPosition"));
}

RectTransform* ScrollRect::get_viewRect()
{
    if (!m_ViewRect)
        m_ViewRect = GetComponent<RectTransform>();
    return m_ViewRect.Get();
}

void ScrollRect::Rebuild(CanvasUpdate executing)
{
    // Bounds are measured once layout has given the rects their sizes; earlier stages would
    // measure old ones.
    if (executing != CanvasUpdate::PostLayout)
        return;
    UpdateBounds();
    UpdateScrollbars(Vector2(0, 0));
    // Recording the state here keeps the next LateUpdate from taking the new layout for a scroll
    // and raising the value event.
    UpdatePrevData();
    m_HasRebuiltLayout = true;
}

void ScrollRect::OnEnable()
{
    UIBehaviour::OnEnable();
    AddScrollbarListeners();
    CanvasUpdateRegistry::RegisterCanvasElementForLayoutRebuild(this);
}

void ScrollRect::OnDisable()
{
    CanvasUpdateRegistry::UnRegisterCanvasElementForRebuild(this);
    RemoveScrollbarListeners();
    // After being enabled again, the first use must wait for a new layout pass, as sizes may have
    // changed meanwhile.
    m_HasRebuiltLayout = false;
    // A switched-off scroll rect hears no end of a drag: the drag ends here, so content left past
    // an edge springs back once it is on again instead of waiting for a drag that never ends.
    m_Dragging = false;
    UIBehaviour::OnDisable();
}

// The handlers that return on false here read m_Content right afterwards, so the check for content
// must stay part of this.
bool ScrollRect::IsActive()
{
    return UIBehaviour::IsActive() && m_Content;
}

// Forces a canvas update when positions are needed before the first PostLayout rebuild. While a
// layout rebuild is running it does nothing, so that a call from inside the rebuild does not start
// another.
void ScrollRect::EnsureLayoutHasRebuilt()
{
    if (!m_HasRebuiltLayout && !CanvasUpdateRegistry::IsRebuildingLayout())
        Canvas::ForceUpdateCanvases();
}

void ScrollRect::OnScroll(EventSystems::PointerEventData* data)
{
    if (!IsActive())
        return;
    EnsureLayoutHasRebuilt();
    UpdateBounds();
    Vector2 delta = data->scrollDelta;
    // A positive wheel y thus lowers the content and shows what lies above.
    delta.y *= -1;
    // With one axis on, the stronger wheel direction drives it. On a vertical rect, (3, -1) after
    // the flip becomes (0, 3), so a sideways wheel scrolls as well.
    if (m_Vertical && !m_Horizontal)
    {
        if (std::fabs(delta.x) > std::fabs(delta.y))
            delta.y = delta.x;
        delta.x = 0;
    }
    if (m_Horizontal && !m_Vertical)
    {
        if (std::fabs(delta.y) > std::fabs(delta.x))
            delta.x = delta.y;
        delta.y = 0;
    }
    Vector2 position = m_Content->get_anchoredPosition();
    position = position + delta * m_ScrollSensitivity;
    // Only the clamped mode is corrected here; elastic content may go past the edge and is pulled
    // back by LateUpdate.
    if (m_MovementType == MovementType::Clamped)
        position = position + CalculateOffset(position - m_Content->get_anchoredPosition());
    SetContentAnchoredPosition(position);
    UpdateBounds();
}

// A press stops gliding content, even if no drag follows.
void ScrollRect::OnInitializePotentialDrag(EventSystems::PointerEventData*)
{
    m_Velocity = Vector2(0, 0);
}

void ScrollRect::OnBeginDrag(EventSystems::PointerEventData* eventData)
{
    if (eventData->button != EventSystems::PointerInputButton::Left || !IsActive())
        return;
    UpdateBounds();
    m_PointerStartLocalCursor = Vector2(0, 0);
    RectTransformUtility::ScreenPointToLocalPointInRectangle(get_viewRect(), eventData->position,
                                                             eventData->get_pressEventCamera(), m_PointerStartLocalCursor);
    // OnDrag places the content from this start and the total pointer movement, not step by step,
    // so rounding does not add up and content held back at an edge follows the pointer again at
    // the same spot.
    m_ContentStartPosition = m_Content->get_anchoredPosition();
    m_Dragging = true;
}

// Unlike the other drag handlers it does not ask for IsActive: a drag has to end even if the
// content was taken away during it.
void ScrollRect::OnEndDrag(EventSystems::PointerEventData* eventData)
{
    if (eventData->button != EventSystems::PointerInputButton::Left)
        return;
    m_Dragging = false;
}

void ScrollRect::OnDrag(EventSystems::PointerEventData* eventData)
{
    if (eventData->button != EventSystems::PointerInputButton::Left || !IsActive())
        return;
    Vector2 localCursor;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(get_viewRect(), eventData->position,
                                                                  eventData->get_pressEventCamera(), localCursor))
        return;
    UpdateBounds();
    const Vector2 pointerDelta = localCursor - m_PointerStartLocalCursor;
    Vector2 position = m_ContentStartPosition + pointerDelta;
    // The bounds belong to the present position, so CalculateOffset is given the distance to the
    // wanted one. Adding the result puts the content exactly at the edge.
    const Vector2 offset = CalculateOffset(position - m_Content->get_anchoredPosition());
    position = position + offset;
    // Gives back part of the overshoot. With a view 100 wide and a pull 50 past the edge, offset
    // is -50 and RubberDelta about -21.6, so the content ends about 21.6 past the edge.
    if (m_MovementType == MovementType::Elastic)
    {
        const Vector3 viewSize = m_ViewBounds.get_size();
        if (offset.x != 0)
            position.x = position.x - RubberDelta(offset.x, viewSize.x);
        if (offset.y != 0)
            position.y = position.y - RubberDelta(offset.y, viewSize.y);
    }
    SetContentAnchoredPosition(position);
}

// The common way to move the content by anchored position: a switched-off axis keeps its
// coordinate, and the bounds are refreshed after a move so that callers can go on reading them.
void ScrollRect::SetContentAnchoredPosition(Vector2 position)
{
    const Vector2 current = m_Content->get_anchoredPosition();
    // A coordinate that is no finite number (an infinite scroll sensitivity times a wheel at
    // rest gives NaN) has no place to put the content: that axis stays where it is.
    if (!m_Horizontal || !std::isfinite(position.x))
        position.x = current.x;
    if (!m_Vertical || !std::isfinite(position.y))
        position.y = current.y;
    if (position != current)
    {
        m_Content->set_anchoredPosition(position);
        UpdateBounds();
    }
}

void ScrollRect::LateUpdate()
{
    if (!m_Content)
        return;
    EnsureLayoutHasRebuilt();
    UpdateBounds();
    // Unscaled time keeps inertia and spring running while the game's time scale is 0.
    const float deltaTime = Time::get_unscaledDeltaTime();
    const Vector2 offset = CalculateOffset(Vector2(0, 0));
    // During a drag the pointer decides the position, so neither spring nor inertia may move the
    // content.
    if (!m_Dragging && (offset != Vector2(0, 0) || m_Velocity != Vector2(0, 0)))
    {
        Vector2 position = m_Content->get_anchoredPosition();
        for (int32_t axis = 0; axis < 2; ++axis)
        {
            float velocity = OnAxis(m_Velocity, axis);
            float coordinate = OnAxis(position, axis);
            if (m_MovementType == MovementType::Elastic && OnAxis(offset, axis) != 0)
            {
                // The target is the present coordinate plus the offset, which is the edge.
                // SmoothDamp also updates velocity, which is stored below and carried into the
                // next frame.
                coordinate = Mathf::SmoothDamp(OnAxis(m_Content->get_anchoredPosition(), axis),
                                               OnAxis(m_Content->get_anchoredPosition(), axis) + OnAxis(offset, axis),
                                               velocity, m_Elasticity, FLT_MAX, deltaTime);
            }
            else if (m_Inertia)
            {
                // The power makes the slowdown independent of the frame rate: at a rate of 0.25,
                // half a second halves the speed, whether in one step or in many. Below 1 unit per
                // second the axis stops.
                velocity *= std::pow(m_DecelerationRate, deltaTime);
                // A rate below 0 has no fractional power: a velocity that is no finite number stops
                // as a slow one does, rather than moving the content to NaN.
                if (!(std::fabs(velocity) >= 1) || !std::isfinite(velocity))
                    velocity = 0;
                coordinate += velocity * deltaTime;
            }
            else
            {
                velocity = 0;
            }
            m_Velocity = WithAxis(m_Velocity, axis, velocity);
            position = WithAxis(position, axis, coordinate);
        }
        if (m_Velocity != Vector2(0, 0))
        {
            // Keeps a glide from carrying clamped content past its edge.
            if (m_MovementType == MovementType::Clamped)
                position = position + CalculateOffset(position - m_Content->get_anchoredPosition());
            SetContentAnchoredPosition(position);
        }
    }
    // A frame without duration has no speed to measure; the velocity stays as it was.
    if (m_Dragging && m_Inertia && deltaTime > 0)
    {
        // Speed is the distance since the last recorded position over the frame time, blended in
        // to even out jerks. A frame of 0.02 s counts for 20 percent, and one of 0.1 s or more
        // replaces the old velocity. This is the speed the content glides on with after release.
        const Vector2 newVelocity = (m_Content->get_anchoredPosition() - m_PrevPosition) / deltaTime;
        m_Velocity = Vector2::Lerp(m_Velocity, newVelocity, deltaTime * 10);
    }
    if (!(m_ViewBounds == m_PrevViewBounds) || !(m_ContentBounds == m_PrevContentBounds) ||
        m_Content->get_anchoredPosition() != m_PrevPosition)
    {
        UpdateScrollbars(offset);
        // A script may set the event list to none: the scrollbars still follow.
        if (m_OnValueChanged != nullptr)
            m_OnValueChanged->Invoke(get_normalizedPosition());
        // Recorded last, so a move a listener makes through this class counts as seen and raises
        // no second event in the next frame.
        UpdatePrevData();
    }
}

void ScrollRect::UpdatePrevData()
{
    m_PrevPosition = m_Content ? m_Content->get_anchoredPosition() : Vector2(0, 0);
    m_PrevViewBounds = m_ViewBounds;
    m_PrevContentBounds = m_ContentBounds;
}

// The handle size is the visible share of the content. A view of 100 over content of 400 gives
// 0.25; pulled 50 past an edge it shrinks to 0.125. Content of size 0 gets a full handle.
void ScrollRect::UpdateScrollbars(Vector2 offset)
{
    const Vector3 contentSize = m_ContentBounds.get_size();
    const Vector3 viewSize = m_ViewBounds.get_size();
    if (m_HorizontalScrollbar)
    {
        m_HorizontalScrollbar->set_size(
            contentSize.x > 0 ? Mathf::Clamp01((viewSize.x - std::fabs(offset.x)) / contentSize.x) : 1);
        m_HorizontalScrollbar->set_value(get_horizontalNormalizedPosition());
    }
    if (m_VerticalScrollbar)
    {
        m_VerticalScrollbar->set_size(
            contentSize.y > 0 ? Mathf::Clamp01((viewSize.y - std::fabs(offset.y)) / contentSize.y) : 1);
        m_VerticalScrollbar->set_value(get_verticalNormalizedPosition());
    }
}

Vector2 ScrollRect::get_normalizedPosition()
{
    return Vector2(get_horizontalNormalizedPosition(), get_verticalNormalizedPosition());
}

void ScrollRect::set_normalizedPosition(Vector2 value)
{
    SetNormalizedPosition(value.x, 0);
    SetNormalizedPosition(value.y, 1);
}

// 0 is the left end and 1 the right. With content from -150 to 250 and a view from -50 to 50, the
// result is (-50 + 150) / (400 - 100), about 0.33. Content no larger than the view has no range to
// divide by, so the answer is one end or the other.
float ScrollRect::get_horizontalNormalizedPosition()
{
    UpdateBounds();
    const Vector3 contentMin = m_ContentBounds.get_min();
    const Vector3 viewMin = m_ViewBounds.get_min();
    if (m_ContentBounds.get_size().x <= m_ViewBounds.get_size().x)
        return viewMin.x > contentMin.x ? 1.0f : 0.0f;
    return (viewMin.x - contentMin.x) / (m_ContentBounds.get_size().x - m_ViewBounds.get_size().x);
}

// 0 is the bottom and 1 the top, so content at its start, with its top in view, reads 1.
float ScrollRect::get_verticalNormalizedPosition()
{
    UpdateBounds();
    const Vector3 contentMin = m_ContentBounds.get_min();
    const Vector3 viewMin = m_ViewBounds.get_min();
    if (m_ContentBounds.get_size().y <= m_ViewBounds.get_size().y)
        return viewMin.y > contentMin.y ? 1.0f : 0.0f;
    return (viewMin.y - contentMin.y) / (m_ContentBounds.get_size().y - m_ViewBounds.get_size().y);
}

// The reverse of the getters. With 300 hidden, a view starting at -50 and a value of 0.5, the
// content has to start at -50 - 150 = -200; if it starts at -150 now, it moves by -50. Changes of
// 0.01 or less are dropped, which also stops a scrollbar and the content from setting each other
// back and forth over rounding.
void ScrollRect::SetNormalizedPosition(float value, int32_t axis)
{
    EnsureLayoutHasRebuilt();
    UpdateBounds();
    const float hiddenLength = m_ContentBounds.get_size().get_Item(axis) - m_ViewBounds.get_size().get_Item(axis);
    const float contentBoundsMinPosition = m_ViewBounds.get_min().get_Item(axis) - value * hiddenLength;
    Vector3 localPosition = m_Content->get_localPosition();
    const float newLocalPosition = localPosition.get_Item(axis) + contentBoundsMinPosition - m_ContentBounds.get_min().get_Item(axis);
    // Values outside 0..1 move the content past its edges, but an infinite one has no place to put it.
    if (std::isfinite(newLocalPosition) && std::fabs(localPosition.get_Item(axis) - newLocalPosition) > 0.01f)
    {
        if (axis == 0)
            localPosition.x = newLocalPosition;
        else
            localPosition.y = newLocalPosition;
        m_Content->set_localPosition(localPosition);
        // Otherwise earlier inertia would carry the content away from the place just set.
        m_Velocity = WithAxis(m_Velocity, axis, 0);
        UpdateBounds();
    }
}

// Resistance grows with the pull: the result keeps the sign of overStretching and comes near
// viewSize without reaching it, however far the pull goes.
float ScrollRect::RubberDelta(float overStretching, float viewSize)
{
    return (1 - (1 / ((std::fabs(overStretching) * 0.55f / viewSize) + 1))) * viewSize * Mathf::Sign(overStretching);
}

// Content smaller than the view is treated as if it filled it, growing away from its pivot. With a
// view of 100, content from 0 to 60 and pivot 0, the excess is 40, the centre goes from 30 to 50
// and the bounds become 0 to 100. The offset and position code can then take the content to be at
// least as large as the view.
void ScrollRect::UpdateBounds()
{
    const Rect viewRect = get_viewRect()->get_rect();
    m_ViewBounds = Bounds(Vector3(viewRect.get_center().x, viewRect.get_center().y, 0),
                          Vector3(viewRect.get_size().x, viewRect.get_size().y, 0));
    m_ContentBounds = GetBounds();
    if (!m_Content)
        return;
    Vector3 contentSize = m_ContentBounds.get_size();
    Vector3 contentPos = m_ContentBounds.get_center();
    const Vector2 pivot = m_Content->get_pivot();
    const Vector3 viewSize = m_ViewBounds.get_size();
    const Vector3 excess = viewSize - contentSize;
    if (excess.x > 0)
    {
        contentPos.x -= excess.x * (pivot.x - 0.5f);
        contentSize.x = viewSize.x;
    }
    if (excess.y > 0)
    {
        contentPos.y -= excess.y * (pivot.y - 0.5f);
        contentSize.y = viewSize.y;
    }
    m_ContentBounds.set_size(contentSize);
    m_ContentBounds.set_center(contentPos);
}

// Measures the content's four world corners in the view's space, so scale, rotation and parents
// between the two are taken into account.
Bounds ScrollRect::GetBounds()
{
    if (!m_Content)
        return Bounds();
    // Reversed extremes, so the first corner replaces both.
    Vector3 vMin(FLT_MAX, FLT_MAX, FLT_MAX);
    Vector3 vMax(-FLT_MAX, -FLT_MAX, -FLT_MAX);
    const Matrix4x4 toLocal = get_viewRect()->get_worldToLocalMatrix();
    m_Content->GetWorldCorners(m_Corners);
    for (int32_t j = 0; j < 4; ++j)
    {
        const Vector3 v = toLocal.MultiplyPoint3x4((*m_Corners)[j]);
        vMin = Vector3::Min(v, vMin);
        vMax = Vector3::Max(v, vMax);
    }
    Bounds bounds(vMin, Vector3(0, 0, 0));
    bounds.Encapsulate(vMax);
    return bounds;
}

// Returns how far the content must be shifted, after a move by delta, to leave no gap at an edge.
// With a view of 0 to 100 and content of 0 to 300, a delta of 20 opens a gap on the left and gives
// -20. UpdateBounds makes the content at least as large as the view, so a gap is expected on one
// side of an axis at most; were there two, left and top win.
Vector2 ScrollRect::CalculateOffset(Vector2 delta)
{
    Vector2 offset(0, 0);
    if (m_MovementType == MovementType::Unrestricted)
        return offset;
    Vector2 min(m_ContentBounds.get_min().x, m_ContentBounds.get_min().y);
    Vector2 max(m_ContentBounds.get_max().x, m_ContentBounds.get_max().y);
    const Vector3 viewMin = m_ViewBounds.get_min();
    const Vector3 viewMax = m_ViewBounds.get_max();
    if (m_Horizontal)
    {
        min.x += delta.x;
        max.x += delta.x;
        if (min.x > viewMin.x)
            offset.x = viewMin.x - min.x;
        else if (max.x < viewMax.x)
            offset.x = viewMax.x - max.x;
    }
    if (m_Vertical)
    {
        min.y += delta.y;
        max.y += delta.y;
        if (max.y < viewMax.y)
            offset.y = viewMax.y - max.y;
        else if (min.y > viewMin.y)
            offset.y = viewMin.y - min.y;
    }
    return offset;
}
}

using namespace RevazErevav;
using namespace RevazErevav::UI;

SCRIPT_ENUM_MEMBERS(ScrollRectMovementType)
{
    SCRIPT_ENUM_MEMBER(Unrestricted);
    SCRIPT_ENUM_MEMBER(Elastic);
    SCRIPT_ENUM_MEMBER(Clamped);
}

SCRIPT_MEMBERS(ScrollRect::ScrollRectEvent)
{
    builder.Serializable();
}

SCRIPT_MEMBERS(ScrollRect)
{
    builder.Interface<EventSystems::IBeginDragHandler>();
    builder.Interface<EventSystems::IInitializePotentialDragHandler>();
    builder.Interface<EventSystems::IDragHandler>();
    builder.Interface<EventSystems::IEndDragHandler>();
    builder.Interface<EventSystems::IScrollHandler>();
    builder.Interface<ICanvasElement>();
    SCRIPT_FIELD(m_Content).Private().Attribute<SerializeField>();
    SCRIPT_FIELD(m_Horizontal).Private().Attribute<SerializeField>();
    SCRIPT_FIELD(m_Vertical).Private().Attribute<SerializeField>();
    SCRIPT_FIELD(m_MovementType).Private().Attribute<SerializeField>();
    SCRIPT_FIELD(m_Elasticity).Private().Attribute<SerializeField>();
    SCRIPT_FIELD(m_Inertia).Private().Attribute<SerializeField>();
    SCRIPT_FIELD(m_DecelerationRate).Private().Attribute<SerializeField>();
    SCRIPT_FIELD(m_ScrollSensitivity).Private().Attribute<SerializeField>();
    SCRIPT_FIELD(m_HorizontalScrollbar).Private().Attribute<SerializeField>();
    SCRIPT_FIELD(m_VerticalScrollbar).Private().Attribute<SerializeField>();
    SCRIPT_FIELD(m_OnValueChanged).Private().Attribute<SerializeField>();
    // From here on the fields hold state of the running component, which is measured or set anew
    // and so is not saved.
    SCRIPT_FIELD(m_PointerStartLocalCursor).Private().NotSerialized();
    SCRIPT_FIELD(m_ContentStartPosition).Private().NotSerialized();
    SCRIPT_FIELD(m_ViewRect).Private().NotSerialized();
    SCRIPT_FIELD(m_ContentBounds).Private().NotSerialized();
    SCRIPT_FIELD(m_ViewBounds).Private().NotSerialized();
    SCRIPT_FIELD(m_Velocity).Private().NotSerialized();
    SCRIPT_FIELD(m_Dragging).Private().NotSerialized();
    SCRIPT_FIELD(m_PrevPosition).Private().NotSerialized();
    SCRIPT_FIELD(m_PrevContentBounds).Private().NotSerialized();
    SCRIPT_FIELD(m_PrevViewBounds).Private().NotSerialized();
    SCRIPT_FIELD(m_HasRebuiltLayout).Private().NotSerialized();
    SCRIPT_FIELD(m_Corners).Private().NotSerialized();
    SCRIPT_METHOD(get_content);
    SCRIPT_METHOD(set_content);
    SCRIPT_METHOD(get_horizontal);
    SCRIPT_METHOD(set_horizontal);
    SCRIPT_METHOD(get_vertical);
    SCRIPT_METHOD(set_vertical);
    SCRIPT_METHOD(get_movementType);
    SCRIPT_METHOD(set_movementType);
    SCRIPT_METHOD(get_elasticity);
    SCRIPT_METHOD(set_elasticity);
    SCRIPT_METHOD(get_inertia);
    SCRIPT_METHOD(set_inertia);
    SCRIPT_METHOD(get_decelerationRate);
    SCRIPT_METHOD(set_decelerationRate);
    SCRIPT_METHOD(get_scrollSensitivity);
    SCRIPT_METHOD(set_scrollSensitivity);
    SCRIPT_METHOD(get_horizontalScrollbar);
    SCRIPT_METHOD(set_horizontalScrollbar);
    SCRIPT_METHOD(get_verticalScrollbar);
    SCRIPT_METHOD(set_verticalScrollbar);
    SCRIPT_METHOD(get_onValueChanged);
    SCRIPT_METHOD(set_onValueChanged);
    SCRIPT_METHOD(get_viewRect);
    SCRIPT_METHOD(get_velocity);
    SCRIPT_METHOD(set_velocity);
    SCRIPT_METHOD(get_normalizedPosition);
    SCRIPT_METHOD(set_normalizedPosition);
    SCRIPT_METHOD(get_horizontalNormalizedPosition);
    SCRIPT_METHOD(set_horizontalNormalizedPosition);
    SCRIPT_METHOD(get_verticalNormalizedPosition);
    SCRIPT_METHOD(set_verticalNormalizedPosition);
    // Listener looks up this method and the next by name for the scrollbars, so renaming either
    // means changing those strings too.
    SCRIPT_METHOD(SetHorizontalNormalizedPosition);
    SCRIPT_METHOD(SetVerticalNormalizedPosition);
    SCRIPT_METHOD(Rebuild).Virtual();
    SCRIPT_METHOD(OnEnable).Virtual();
    SCRIPT_METHOD(OnDisable).Virtual();
    SCRIPT_METHOD(IsActive).Virtual();
    SCRIPT_METHOD(StopMovement).Virtual();
    SCRIPT_METHOD(OnScroll).Virtual();
    SCRIPT_METHOD(OnInitializePotentialDrag).Virtual();
    SCRIPT_METHOD(OnBeginDrag).Virtual();
    SCRIPT_METHOD(OnEndDrag).Virtual();
    SCRIPT_METHOD(OnDrag).Virtual();
    SCRIPT_METHOD(SetContentAnchoredPosition).Virtual();
    SCRIPT_METHOD(LateUpdate).Virtual();
    SCRIPT_METHOD(RubberDelta);
}
