// The event data handed to handlers: the base record (its event system, used flag and the
// selection through it), the move record of navigation and the record of one pointer.
#pragma once

#include <cstdint>

#include "ScriptEngine/EngineAssembly.h"
#include "ScriptEngine/EventSystems/RaycastResult.h"
#include "ScriptEngine/ObjectModel.h"
#include "ScriptEngine/Values/Vectors.h"

namespace RevazErevav::EventSystems
{
// Forward declarations are enough here, because this header only holds pointers and references to
// these two classes. The accessors that call into them are defined in EventSystem.cpp.
class EventSystem;
class BaseInputModule;

// None is 4, not 0, so a zero-filled value reads as Left. That is why AxisEventData sets moveDir
// to None explicitly.
enum class MoveDirection : int32_t
{
    Left = 0,
    Up = 1,
    Right = 2,
    Down = 3,
    None = 4,
};

// Declared at namespace scope so it can be registered before PointerEventData is defined. Scripts
// see it under the nested name given in the registration, and C++ reaches it through the
// InputButton alias.
enum class PointerInputButton : int32_t
{
    Left = 0,
    Right = 1,
    Middle = 2,
};

// These are plain values, not flags to combine: Pressed | Released is 0 | 1 = 1, which is just
// Released, so a press and release together need their own value 2.
enum class PointerFramePressState : int32_t
{
    Pressed = 0,
    Released = 1,
    PressedAndReleased = 2,
    NotChanged = 3,
};
}
SCRIPT_ENUM(RevazErevav::EventSystems::MoveDirection, kEngineAssemblyName, "RevazErevav.EventSystems", "MoveDirection");
SCRIPT_ENUM(RevazErevav::EventSystems::PointerInputButton, kEngineAssemblyName, "RevazErevav.EventSystems",
            "PointerEventData/InputButton");
SCRIPT_ENUM(RevazErevav::EventSystems::PointerFramePressState, kEngineAssemblyName, "RevazErevav.EventSystems",
            "PointerEventData/FramePressState");

namespace RevazErevav::EventSystems
{
class BaseEventData : public ScriptObject
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(BaseEventData, ScriptObject, kEngineAssemblyName, "RevazErevav.EventSystems",
                                   "BaseEventData")
public:
    explicit BaseEventData(EventSystem* eventSystem) : m_EventSystem(eventSystem) {}

    // Clears the used flag and nothing else. BaseInputModule calls it each time it hands out one
    // of its cached records, so a Use() from an earlier event does not leak into the next.
    void Reset() { m_Used = false; }
    void Use() { m_Used = true; }
    bool get_used() { return m_Used; }
    BaseInputModule* get_currentInputModule();
    GameObject* get_selectedObject();
    // Goes through EventSystem::SetSelectedGameObject with this record as the event data, so the
    // deselect and select handlers run before the setter returns.
    void set_selectedObject(GameObject* value);

    ObjectRef<EventSystem> m_EventSystem;
    bool m_Used = false;
};

class AxisEventData : public BaseEventData
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(AxisEventData, BaseEventData, kEngineAssemblyName, "RevazErevav.EventSystems",
                                   "AxisEventData")
public:
    explicit AxisEventData(EventSystem* eventSystem) : BaseEventData(eventSystem) {}

    Vector2 moveVector = Vector2(0, 0);
    MoveDirection moveDir = MoveDirection::None;
};

class PointerEventData : public BaseEventData
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(PointerEventData, BaseEventData, kEngineAssemblyName, "RevazErevav.EventSystems",
                                   "PointerEventData")
public:
    using InputButton = PointerInputButton;
    using FramePressState = PointerFramePressState;

    explicit PointerEventData(EventSystem* eventSystem) : BaseEventData(eventSystem) {}

    GameObject* get_pointerPress() { return m_PointerPress.Get(); }
    // An unchanged value leaves lastPress alone; otherwise the old one becomes lastPress.
    void set_pointerPress(GameObject* value);
    Camera* get_enterEventCamera();
    Camera* get_pressEventCamera();
    // Comparing the squared length avoids a square root and gives the same answer: a delta of (3,
    // -4) gives 25, which is above 0.
    bool IsPointerMoving() { return delta.get_sqrMagnitude() > 0.0f; }
    bool IsScrolling() { return scrollDelta.get_sqrMagnitude() > 0.0f; }
    ScriptString* ToString();

    ObjectRef<GameObject> m_PointerPress;
    // The object last entered. BaseInputModule::HandlePointerExitAndEnter compares against it and
    // updates it after the exit and enter events have run.
    ObjectRef<GameObject> pointerEnter;
    ObjectRef<GameObject> lastPress;
    ObjectRef<GameObject> rawPointerPress;
    ObjectRef<GameObject> pointerDrag;
    // The current hit supplies the enter camera and the press hit supplies the press camera, so
    // the two can differ once the pointer has moved away from where it was pressed.
    RaycastResult pointerCurrentRaycast{};
    RaycastResult pointerPressRaycast{};
    bool eligibleForClick = false;
    int32_t pointerId = -1;
    Vector2 position = Vector2(0, 0);
    Vector2 delta = Vector2(0, 0);
    Vector2 pressPosition = Vector2(0, 0);
    Vector3 worldPosition = Vector3(0, 0, 0);
    Vector3 worldNormal = Vector3(0, 0, 0);
    float clickTime = 0;
    int32_t clickCount = 0;
    Vector2 scrollDelta = Vector2(0, 0);
    bool useDragThreshold = true;
    bool dragging = false;
    InputButton button = InputButton::Left;
};
}
