// The mouse logic of one slider or scrollbar call: a value record built for the call over the
// slider's rectangle, value, thumb size, range and styles, and the per-control drag state that
// outlives it. Presses on the thumb drag it; presses on the trough page (scrollbars) or jump
// (sliders); a held trough repeats 250 ms after the press and then every 30 ms.
#pragma once

#include <cstdint>

#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptEngine/IMGUI/Event.h"
#include "ScriptEngine/IMGUI/GUIStyle.h"
#include "ScriptEngine/Values/Rect.h"

namespace RevazErevav
{
class SliderState : public ScriptObject
{
    SCRIPT_CLASS(SliderState, ScriptObject, kEngineAssemblyName, "RevazErevav", "SliderState")
public:
    float dragStartPos;
    float dragStartValue;
    bool isDragging;
};

struct SliderHandler
{
    SliderHandler(Rect position, float currentValue, float size, float start, float end, GUIStyle* slider,
                  GUIStyle* thumb, bool horiz, int32_t id);

    float Handle();
    float OnMouseDown();
    float OnMouseDrag();
    float OnMouseUp();
    float OnRepaint();
    EventType CurrentEventType();
    Event* CurrentEvent();
    bool IsEmptySlider() const;
    bool SupportsPageMovements() const;
    SliderState* GetSliderState();
    void StartDraggingWithValue(float dragStartValue);
    float ClampedCurrentValue() const;
    float Clamp(float value) const;
    float MinValue() const;
    float MaxValue() const;
    float MousePosition();
    // Pixels per value unit (negative for a reversed slider); 0 for an empty slider.
    float ValuesPerVader();
    float ThumbSize();
    Rect ThumbRect();
    Rect HorizontalThumbRect();
    Rect VerticalThumbRect();
    Rect ThumbSelectionRect();
    float ValueForCurrentMousePosition();
    float PageMovementValue();
    float PageUpMovementBound();
    int32_t CurrentScrollTroughSide();

    Rect position;
    float currentValue;
    float size;
    float start;
    float end;
    GUIStyle* slider;
    GUIStyle* thumb;
    bool horiz;
    int32_t id;
};
}
