// The slider: a value between a minimum and a maximum (whole numbers optionally), shown by the
// anchors of a fill and a handle rectangle (or a filled image's amount), set by pressing and
// dragging along its axis, stepped by move events along that axis.
#pragma once

#include <cstdint>

#include "Platform/ScriptRuntime/CoreLibrary.h"
#include "ScriptEngine/EngineAssembly.h"
#include "ScriptEngine/Events/DarevEvent.h"
#include "ScriptEngine/RectTransform.h"
#include "ScriptEngine/UI/CanvasUpdateRegistry.h"
#include "ScriptEngine/UI/Selectable.h"

namespace RevazErevav::UI
{
// The numbers carry meaning: the helpers below take 0 and 1 as horizontal and the odd values as
// reversed, so a reordering would have to change them too.
enum class SliderDirection : int32_t
{
    LeftToRight = 0,
    RightToLeft = 1,
    BottomToTop = 2,
    TopToBottom = 3,
};
}
SCRIPT_ENUM(RevazErevav::UI::SliderDirection, kEngineAssemblyName, "RevazErevav.UI", "Slider/Direction");

namespace RevazErevav::UI
{
// The axis of a direction (0 horizontal, 1 vertical) and whether larger values lie left or down.
inline int32_t AxisOfDirection(int32_t direction)
{
    // RightToLeft (1) gives 0 and BottomToTop (2) gives 1. Whatever is not 0 or 1 counts as
    // vertical.
    return direction == 0 || direction == 1 ? 0 : 1;
}
inline bool IsReversedDirection(int32_t direction)
{
    return direction == 1 || direction == 3;
}
// The vector with its component on the axis (0 x, 1 y) replaced.
inline Vector2 WithAxis(Vector2 vector, int32_t axis, float value)
{
    // The vector was passed by value, so the caller's own is untouched: (1, 1) with axis 0 and 0.3
    // returns (0.3, 1).
    if (axis == 0)
        vector.x = value;
    else
        vector.y = value;
    return vector;
}
inline float OnAxis(Vector2 vector, int32_t axis)
{
    // The reading counterpart of WithAxis; together they let the drawing and dragging code serve
    // both orientations without branching.
    return axis == 0 ? vector.x : vector.y;
}

// Adds dragging and the canvas element role to Selectable, and overrides its finders and OnMove as
// a pair: the finders report no neighbour along the slider's axis, and OnMove takes that as leave
// to step.
class Slider : public Selectable,
               public virtual EventSystems::IDragHandler,
               public virtual EventSystems::IInitializePotentialDragHandler,
               public virtual ICanvasElement
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(Slider, Selectable, kEngineAssemblyName, "RevazErevav.UI", "Slider")
public:
    using Direction = SliderDirection;

    // A class of its own rather than an alias, so that the script runtime has a named, nested type
    // for the event.
    class SliderEvent : public Events::DarevEvent<float>
    {
        SCRIPT_CLASS(SliderEvent, Events::DarevEvent<float>, kEngineAssemblyName, "RevazErevav.UI", "Slider/SliderEvent")
    };

    Slider();

    RectTransform* get_fillRect() { return m_FillRect.Get(); }
    void set_fillRect(RectTransform* value);
    RectTransform* get_handleRect() { return m_HandleRect.Get(); }
    void set_handleRect(RectTransform* value);
    Direction get_direction() { return m_Direction; }
    void set_direction(Direction value);
    float get_minValue() { return m_MinValue; }
    void set_minValue(float value);
    float get_maxValue() { return m_MaxValue; }
    void set_maxValue(float value);
    bool get_wholeNumbers() { return m_WholeNumbers; }
    void set_wholeNumbers(bool value);
    float get_value();
    // Always asks for the event; code that must change the value silently calls Set with false.
    void set_value(float value) { Set(value, true); }
    float get_normalizedValue();
    void set_normalizedValue(float value);
    SliderEvent* get_onValueChanged() { return m_OnValueChanged; }
    void set_onValueChanged(SliderEvent* value) { m_OnValueChanged = value; }
    void Set(float input) { Set(input, true); }
    void Set(float input, bool sendCallback);
    void SetDirection(Direction direction, bool includeRectLayouts);

    void OnEnable() override;
    void OnDisable() override;
    void OnRectTransformDimensionsChange() override;
    void OnPointerDown(EventSystems::PointerEventData* eventData) override;
    void OnMove(EventSystems::AxisEventData* eventData) override;
    Selectable* FindSelectableOnLeft() override;
    Selectable* FindSelectableOnRight() override;
    Selectable* FindSelectableOnUp() override;
    Selectable* FindSelectableOnDown() override;
    virtual void OnInitializePotentialDrag(EventSystems::PointerEventData* eventData) override;
    virtual void OnDrag(EventSystems::PointerEventData* eventData) override;
    // Nothing is deferred to a canvas rebuild, since UpdateVisuals writes the anchors at the
    // moment of change.
    void Rebuild(CanvasUpdate) override {}
    // This and the next two answer the canvas element interface by passing on what the component
    // already knows.
    Transform* get_transform() override { return Component::get_transform(); }
    bool IsDestroyed() override { return UIBehaviour::IsDestroyed(); }
    Object* ElementObject() override { return this; }

    ObjectRef<RectTransform> m_FillRect;
    ObjectRef<RectTransform> m_HandleRect;
    Direction m_Direction = Direction::LeftToRight;
    // With these defaults a new slider is full: range 0..1 and value 1.
    float m_MinValue = 0;
    float m_MaxValue = 1;
    bool m_WholeNumbers = false;
    float m_Value = 1;
    // Filled by the constructor. A script may later replace it with null, which Set checks before
    // raising the event.
    SliderEvent* m_OnValueChanged;
    // This and the next four are derived from the two rectangles and are only as fresh as the last
    // UpdateCachedReferences.
    ObjectRef<Image> m_FillImage;
    ObjectRef<Transform> m_FillTransform;
    ObjectRef<RectTransform> m_FillContainerRect;
    ObjectRef<Transform> m_HandleTransform;
    ObjectRef<RectTransform> m_HandleContainerRect;
    // Where on the handle it was grabbed, in the handle's local space; zero when the press fell
    // elsewhere.
    Vector2 m_Offset = Vector2(0, 0);
    DrivenRectTransformTracker m_Tracker{};

private:
    int32_t GetAxis() { return AxisOfDirection(static_cast<int32_t>(m_Direction)); }
    bool ReverseValue() { return IsReversedDirection(static_cast<int32_t>(m_Direction)); }
    // A tenth of the range, so 0..50 steps by 5; with whole numbers it is 1 whatever the range, as
    // a smaller step could round back to the same value.
    float StepSize() { return m_WholeNumbers ? 1.0f : (m_MaxValue - m_MinValue) * 0.1f; }
    void UpdateCachedReferences();
    void UpdateVisuals();
    void UpdateDrag(EventSystems::PointerEventData* eventData, Camera* cam);
    bool MayDrag(EventSystems::PointerEventData* eventData);
};
}
