// The scrollbar: a handle of variable size sliding along one axis of its parent, placed by its
// anchors alone, reporting a value 0..1 (stepped when it has steps); dragged, pressed beside
// (once a frame while held) and stepped by move events along its axis.
#pragma once

#include <cstdint>

#include "Platform/ScriptRuntime/CoreLibrary.h"
#include "ScriptEngine/EngineAssembly.h"
#include "ScriptEngine/Events/DarevEvent.h"
#include "ScriptEngine/RectTransform.h"
#include "ScriptEngine/UI/CanvasUpdateRegistry.h"
#include "ScriptEngine/UI/Selectable.h"
#include "ScriptEngine/UI/SetPropertyUtility.h"
#include "ScriptEngine/UI/Slider.h"

namespace RevazErevav::UI
{
// The scrollbar's own direction type: the slider's values, under its own name.
enum class ScrollbarDirection : int32_t
{
    LeftToRight = 0,
    RightToLeft = 1,
    BottomToTop = 2,
    TopToBottom = 3,
};
}
SCRIPT_ENUM(RevazErevav::UI::ScrollbarDirection, kEngineAssemblyName, "RevazErevav.UI", "Scrollbar/Direction");

namespace RevazErevav::UI
{
class Scrollbar : public Selectable,
                  public virtual EventSystems::IBeginDragHandler,
                  public virtual EventSystems::IInitializePotentialDragHandler,
                  public virtual EventSystems::IDragHandler,
                  public virtual ICanvasElement
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(Scrollbar, Selectable, kEngineAssemblyName, "RevazErevav.UI", "Scrollbar")
public:
    using Direction = ScrollbarDirection;

    class ScrollEvent : public Events::DarevEvent<float>
    {
        SCRIPT_CLASS(ScrollEvent, Events::DarevEvent<float>, kEngineAssemblyName, "RevazErevav.UI", "Scrollbar/ScrollEvent")
    };

    Scrollbar();

    RectTransform* get_handleRect() { return m_HandleRect.Get(); }
    void set_handleRect(RectTransform* value);
    Direction get_direction() { return m_Direction; }
    void set_direction(Direction value);
    float get_value();
    void set_value(float value) { Set(value, true); }
    float get_size() { return m_Size; }
    void set_size(float value);
    int32_t get_numberOfSteps() { return m_NumberOfSteps; }
    void set_numberOfSteps(int32_t value);
    ScrollEvent* get_onValueChanged() { return m_OnValueChanged; }
    void set_onValueChanged(ScrollEvent* value) { m_OnValueChanged = value; }
    float get_stepSize() { return m_NumberOfSteps > 1 ? 1.0f / static_cast<float>(m_NumberOfSteps - 1) : 0.1f; }
    void SetDirection(Direction direction, bool includeRectLayouts);

    void OnEnable() override;
    void OnDisable() override;
    void OnRectTransformDimensionsChange() override;
    void OnPointerDown(EventSystems::PointerEventData* eventData) override;
    void OnPointerUp(EventSystems::PointerEventData* eventData) override;
    void OnMove(EventSystems::AxisEventData* eventData) override;
    Selectable* FindSelectableOnLeft() override;
    Selectable* FindSelectableOnRight() override;
    Selectable* FindSelectableOnUp() override;
    Selectable* FindSelectableOnDown() override;
    void Rebuild(CanvasUpdate) override {}
    virtual void OnBeginDrag(EventSystems::PointerEventData* eventData) override;
    virtual void OnDrag(EventSystems::PointerEventData* eventData) override;
    virtual void OnInitializePotentialDrag(EventSystems::PointerEventData* eventData) override;
    bool IsDestroyed() override { return UIBehaviour::IsDestroyed(); }
    Transform* get_transform() override { return Component::get_transform(); }
    Object* ElementObject() override { return this; }

    // One step of the press beside the handle; false once the press has ended.
    bool ClickRepeatStep(EventSystems::PointerEventData* eventData);

    ObjectRef<RectTransform> m_HandleRect;
    Direction m_Direction = Direction::LeftToRight;
    float m_Value = 1;
    float m_Size = 0.2f;
    int32_t m_NumberOfSteps = 0;
    ScrollEvent* m_OnValueChanged;
    ObjectRef<RectTransform> m_ContainerRect;
    Vector2 m_Offset = Vector2(0, 0);
    DrivenRectTransformTracker m_Tracker{};
    Coroutine* m_PointerDownRepeat = nullptr;
    bool m_IsPointerDownAndNotDragging = false;

private:
    int32_t GetAxis() { return AxisOfDirection(static_cast<int32_t>(m_Direction)); }
    bool ReverseValue() { return IsReversedDirection(static_cast<int32_t>(m_Direction)); }
    void Set(float input, bool sendCallback);
    // The handle and its parent, both live: a handle destroyed since its parent was cached counts
    // as none, so the visuals and dragging leave it alone while values are still taken.
    bool HasHandle() { return m_ContainerRect && m_HandleRect; }
    void UpdateCachedReferences();
    void UpdateVisuals();
    void UpdateDrag(EventSystems::PointerEventData* eventData);
    bool MayDrag(EventSystems::PointerEventData* eventData);
};

// The press beside the handle, a step each frame at its end until the press ends.
class ScrollbarClickRepeat : public ScriptObject
{
    SCRIPT_CLASS(ScrollbarClickRepeat, ScriptObject, kEngineAssemblyName, "RevazErevav.UI", "Scrollbar/ClickRepeat")
public:
    bool MoveNext();
    ScriptObject* get_Current() { return m_Current; }

    Scrollbar* m_Scrollbar = nullptr;
    EventSystems::PointerEventData* m_EventData = nullptr;
    ScriptObject* m_Current = nullptr;
};
}
