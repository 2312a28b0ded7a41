// The scroll rect: a content rect transform moved inside the view (the scroll rect's own rect)
// by drags and the scroll wheel, free, springing back or clamped at the content's edges,
// coasting after a drag with a decaying velocity, and kept in step with two scrollbars.
#pragma once

#include <cstdint>

#include "Platform/ScriptRuntime/CoreLibrary.h"
#include "ScriptEngine/EngineAssembly.h"
#include "ScriptEngine/Events/DarevEvent.h"
#include "ScriptEngine/EventSystems/EventInterfaces.h"
#include "ScriptEngine/EventSystems/UIBehaviour.h"
#include "ScriptEngine/RectTransform.h"
#include "ScriptEngine/UI/CanvasUpdateRegistry.h"
#include "ScriptEngine/Values/Bounds.h"

namespace RevazErevav::UI
{
// A forward declaration is enough because scrollbars appear below only as pointers and as the
// argument of ObjectRef; code that calls into one needs the full Scrollbar header.
class Scrollbar;

// The numbers are written out and the type is fixed to int32_t, so reordering the names cannot
// change a value. Scripts know the enum as nested in ScrollRect, while C++ declares it at
// namespace scope and reaches the nested spelling through the MovementType alias in the class.
enum class ScrollRectMovementType : int32_t
{
    Unrestricted = 0,
    Elastic = 1,
    Clamped = 2,
};
}
// The macro stands at global scope with a fully qualified name, which is why the namespace is
// closed before it and opened again after it.
SCRIPT_ENUM(RevazErevav::UI::ScrollRectMovementType, kEngineAssemblyName, "RevazErevav.UI", "ScrollRect/MovementType");

namespace RevazErevav::UI
{
class ScrollRect : public EventSystems::UIBehaviour,
                   public virtual EventSystems::IBeginDragHandler,
                   public virtual EventSystems::IInitializePotentialDragHandler,
                   public virtual EventSystems::IDragHandler,
                   public virtual EventSystems::IEndDragHandler,
                   public virtual EventSystems::IScrollHandler,
                   public virtual ICanvasElement
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(ScrollRect, EventSystems::UIBehaviour, kEngineAssemblyName, "RevazErevav.UI", "ScrollRect")
public:
    using MovementType = ScrollRectMovementType;

    // Carries a Vector2, so one call reports both axes, whereas a scrollbar's own event sends a
    // single float.
    class ScrollRectEvent : public Events::DarevEvent<Vector2>
    {
        SCRIPT_CLASS(ScrollRectEvent, Events::DarevEvent<Vector2>, kEngineAssemblyName, "RevazErevav.UI",
                     "ScrollRect/ScrollRectEvent")
    };

    ScrollRect();

    RectTransform* get_content() { return m_Content.Get(); }
    // Like the plain setters below, this only stores what it is given. Nothing is clamped,
    // compared or refreshed here, so a null content or a negative rate stays as set, and code that
    // reads these fields has to cope with it.
    void set_content(RectTransform* value) { m_Content = value; }
    bool get_horizontal() { return m_Horizontal; }
    void set_horizontal(bool value) { m_Horizontal = value; }
    bool get_vertical() { return m_Vertical; }
    void set_vertical(bool value) { m_Vertical = value; }
    MovementType get_movementType() { return m_MovementType; }
    void set_movementType(MovementType value) { m_MovementType = value; }
    float get_elasticity() { return m_Elasticity; }
    void set_elasticity(float value) { m_Elasticity = value; }
    bool get_inertia() { return m_Inertia; }
    void set_inertia(bool value) { m_Inertia = value; }
    float get_decelerationRate() { return m_DecelerationRate; }
    void set_decelerationRate(float value) { m_DecelerationRate = value; }
    float get_scrollSensitivity() { return m_ScrollSensitivity; }
    void set_scrollSensitivity(float value) { m_ScrollSensitivity = value; }
    Scrollbar* get_horizontalScrollbar() { return m_HorizontalScrollbar.Get(); }
    void set_horizontalScrollbar(Scrollbar* value);
    Scrollbar* get_verticalScrollbar() { return m_VerticalScrollbar.Get(); }
    void set_verticalScrollbar(Scrollbar* value);
    ScrollRectEvent* get_onValueChanged() { return m_OnValueChanged; }
    void set_onValueChanged(ScrollRectEvent* value) { m_OnValueChanged = value; }
    RectTransform* get_viewRect();
    Vector2 get_velocity() { return m_Velocity; }
    void set_velocity(Vector2 value) { m_Velocity = value; }
    Vector2 get_normalizedPosition();
    void set_normalizedPosition(Vector2 value);
    float get_horizontalNormalizedPosition();
    // Axis 0 is horizontal and 1 is vertical, the same numbering Scrollbar uses. The two
    // SetHorizontal/SetVertical methods below do exactly what these property setters do.
    void set_horizontalNormalizedPosition(float value) { SetNormalizedPosition(value, 0); }
    float get_verticalNormalizedPosition();
    void set_verticalNormalizedPosition(float value) { SetNormalizedPosition(value, 1); }
    void SetHorizontalNormalizedPosition(float value) { SetNormalizedPosition(value, 0); }
    void SetVerticalNormalizedPosition(float value) { SetNormalizedPosition(value, 1); }

    void Rebuild(CanvasUpdate executing) override;
    void OnEnable() override;
    void OnDisable() override;
    bool IsActive() override;
    // Clears the velocity only: m_Dragging and the content's position stay as they are, so a drag
    // in progress is not ended by this call.
    virtual void StopMovement() { m_Velocity = Vector2(0, 0); }
    virtual void OnScroll(EventSystems::PointerEventData* data) override;
    virtual void OnInitializePotentialDrag(EventSystems::PointerEventData* eventData) override;
    virtual void OnBeginDrag(EventSystems::PointerEventData* eventData) override;
    virtual void OnEndDrag(EventSystems::PointerEventData* eventData) override;
    virtual void OnDrag(EventSystems::PointerEventData* eventData) override;
    virtual void SetContentAnchoredPosition(Vector2 position);
    virtual void LateUpdate();
    // The qualified call binds straight to the base version. Without the qualifier it would
    // dispatch to this override again and recurse without end; get_transform below relies on the
    // same thing.
    bool IsDestroyed() override { return UIBehaviour::IsDestroyed(); }
    Transform* get_transform() override { return Component::get_transform(); }
    Object* ElementObject() override { return this; }

    // How far the content pulled by overStretching past an edge of a view viewSize long follows.
    static float RubberDelta(float overStretching, float viewSize);

    ObjectRef<RectTransform> m_Content;
    bool m_Horizontal = true;
    bool m_Vertical = true;
    MovementType m_MovementType = MovementType::Elastic;
    float m_Elasticity = 0.1f;
    bool m_Inertia = true;
    float m_DecelerationRate = 0.135f;
    float m_ScrollSensitivity = 1.0f;
    ObjectRef<Scrollbar> m_HorizontalScrollbar;
    ObjectRef<Scrollbar> m_VerticalScrollbar;
    // Has no initializer, unlike the other raw pointer m_Corners, so the constructor has to give
    // it a value. set_onValueChanged accepts null as well, so code that invokes the event must
    // check it first.
    ScrollRectEvent* m_OnValueChanged;
    Vector2 m_PointerStartLocalCursor = Vector2(0, 0);
    Vector2 m_ContentStartPosition = Vector2(0, 0);
    ObjectRef<RectTransform> m_ViewRect;
    // The braces value-initialize the bounds, as they do for the previous-state pair below, so a
    // comparison made before the first measurement does not read indeterminate memory.
    Bounds m_ContentBounds{};
    Bounds m_ViewBounds{};
    Vector2 m_Velocity = Vector2(0, 0);
    bool m_Dragging = false;
    Vector2 m_PrevPosition = Vector2(0, 0);
    Bounds m_PrevContentBounds{};
    Bounds m_PrevViewBounds{};
    bool m_HasRebuiltLayout = false;
    // One four-slot array is allocated with each instance and can be refilled, so reading a
    // rectangle's corners needs no new array each time. Its contents are scratch data and should
    // not be relied on between uses.
    ScriptArrayOf<Vector3>* m_Corners = ScriptNewArray<Vector3>(4);

private:
    void SetNormalizedPosition(float value, int32_t axis);
    void EnsureLayoutHasRebuilt();
    void UpdateBounds();
    Bounds GetBounds();
    Vector2 CalculateOffset(Vector2 delta);
    void UpdateScrollbars(Vector2 offset);
    void UpdatePrevData();
    // The method is given by name as text, so the compiler cannot check it: renaming a handler
    // means changing the strings passed here too.
    Events::DarevAction<float>* Listener(const char* method);
    // Static and handed the reference itself, so one helper serves both the horizontal and the
    // vertical scrollbar.
    static Events::DarevEvent<float>* ValueEventOf(const ObjectRef<Scrollbar>& scrollbar);
    void AddScrollbarListeners();
    void RemoveScrollbarListeners();
};
}
