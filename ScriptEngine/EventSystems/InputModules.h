// The input modules that turn the engine's input into UI events: the pointer module's per-pointer
// data (touches and the mouse's three buttons), drag start and drags; the standalone module
// (named axes and buttons navigate the selection, the mouse presses, drags and scrolls) and the
// touch module (every touch a pointer, or the left mouse button where touch is not supported).
#pragma once

#include <cstdint>
#include <functional>
#include <map>

#include <gc/gc_allocator.h>

#include "Platform/ScriptRuntime/CoreLibrary.h"
#include "ScriptEngine/EngineAssembly.h"
#include "ScriptEngine/EventSystems/EventSystem.h"
#include "ScriptEngine/Input.h"

namespace RevazErevav::EventSystems
{
// One button's change in this frame, paired with the pointer record it applies to.
// MouseState::SetButtonState refills the same object each frame, so its contents should not be
// kept for later.
class MouseButtonEventData : public ScriptObject
{
    SCRIPT_CLASS(MouseButtonEventData, ScriptObject, kEngineAssemblyName, "RevazErevav.EventSystems",
                 "PointerInputModule/MouseButtonEventData")
public:
    // PressedAndReleased counts here and in the release test too, so a click within one frame
    // answers true to both.
    bool PressedThisFrame()
    {
        return buttonState == PointerFramePressState::Pressed || buttonState == PointerFramePressState::PressedAndReleased;
    }
    bool ReleasedThisFrame()
    {
        return buttonState == PointerFramePressState::Released || buttonState == PointerFramePressState::PressedAndReleased;
    }

    // A new object reads as pressed until SetButtonState stores the polled state.
    PointerFramePressState buttonState = PointerFramePressState::Pressed;
    // Points to the record that the module's m_PointerData also holds, so changes made through it,
    // such as drag state, carry over to later frames.
    PointerEventData* buttonData = nullptr;
};

// Ties a button to its event data. The script runtime knows it as PointerInputModule/ButtonState,
// so its script name differs from the C++ one.
class MouseButtonState : public ScriptObject
{
    SCRIPT_CLASS(MouseButtonState, ScriptObject, kEngineAssemblyName, "RevazErevav.EventSystems",
                 "PointerInputModule/ButtonState")
public:
    PointerInputButton get_button() { return m_Button; }
    void set_button(PointerInputButton value) { m_Button = value; }
    MouseButtonEventData* get_eventData() { return m_EventData; }
    void set_eventData(MouseButtonEventData* value) { m_EventData = value; }

    PointerInputButton m_Button = PointerInputButton::Left;
    // Null by default; MouseState::GetButtonState fills it for the entries it makes.
    MouseButtonEventData* m_EventData = nullptr;
};

// Holds one entry for each button that has been asked for. A module keeps a single instance and
// refreshes it in GetMousePointerEventData.
class MouseState : public ScriptObject
{
    SCRIPT_CLASS(MouseState, ScriptObject, kEngineAssemblyName, "RevazErevav.EventSystems", "PointerInputModule/MouseState")
public:
    bool AnyPressesThisFrame();
    bool AnyReleasesThisFrame();
    // The first entry of the button, made when there is none.
    MouseButtonState* GetButtonState(PointerInputButton button);
    // Adds the button when it is not tracked yet, then replaces its state and data.
    void SetButtonState(PointerInputButton button, PointerFramePressState stateForMouseButton, PointerEventData* data);

    System::Collections::Generic::List<MouseButtonState*>* m_TrackedButtons =
        ScriptNew<System::Collections::Generic::List<MouseButtonState*>>();
};

// Base of both input modules. It owns the pointer records and the shared steps, while the derived
// classes decide in Process which input feeds them.
class PointerInputModule : public BaseInputModule
{
    SCRIPT_CLASS(PointerInputModule, BaseInputModule, kEngineAssemblyName, "RevazErevav.EventSystems",
                 "PointerInputModule")
public:
    // Mouse ids are negative and share one map with the finger ids, so they must stay different
    // from every finger id.
    static constexpr int32_t kMouseLeftId = -1;
    static constexpr int32_t kMouseRightId = -2;
    static constexpr int32_t kMouseMiddleId = -3;
    static constexpr int32_t kFakeTouchesId = -4;

    // True only when it made the data.
    bool GetPointerData(int32_t id, PointerEventData*& data, bool create);
    void RemovePointerData(PointerEventData* data);
    // Also updates position, delta and raycast, so call it once per touch in a frame; a second
    // call would measure the delta from the position just stored.
    PointerEventData* GetTouchPointerEventData(Touch input, bool& pressed, bool& released);
    static void CopyFromTo(PointerEventData* from, PointerEventData* to);
    static PointerFramePressState StateForMouseButton(int32_t buttonId);
    // Also updates position and delta, so a second call in the same frame would report no
    // movement.
    virtual MouseState* GetMousePointerEventData();
    PointerEventData* GetLastPointerEventData(int32_t id);
    static bool ShouldStartDrag(Vector2 pressPos, Vector2 currentPos, float threshold, bool useDragThreshold);
    virtual void ProcessMove(PointerEventData* pointerEvent);
    virtual void ProcessDrag(PointerEventData* pointerEvent);
    bool IsPointerOverGameObject(int32_t pointerId) override;
    void ClearSelection();
    void DeselectIfSelectionChanged(GameObject* currentOverGo, BaseEventData* pointerEvent);
    ScriptString* ToString();

    // The steps both concrete modules share: a press, then a release, of one pointer this frame.
    void ProcessPress(PointerEventData* pointerEvent, bool pressed, bool released, bool isTouch);

    using PointerMap = std::map<int32_t, PointerEventData*, std::less<int32_t>,
                                gc_allocator<std::pair<const int32_t, PointerEventData*>>>;
    // Finger records are removed when the touch ends; mouse records stay until ClearSelection.
    PointerMap m_PointerData;
    MouseState* m_MouseState = ScriptNew<MouseState>();
};

// Drives the selection from named axes and buttons and the pointers from the mouse, both in the
// same Process call.
class StandaloneInputModule : public PointerInputModule
{
    SCRIPT_CLASS(StandaloneInputModule, PointerInputModule, kEngineAssemblyName, "RevazErevav.EventSystems",
                 "StandaloneInputModule")
public:
    enum class InputMode : int32_t
    {
        Mouse = 0,
        Buttons = 1,
    };

    // Fixed to Mouse, because one Process call handles mouse and buttons together; the script
    // table marks it obsolete.
    InputMode get_inputMode() { return InputMode::Mouse; }
    bool get_allowActivationOnMobileDevice() { return m_AllowActivationOnMobileDevice; }
    void set_allowActivationOnMobileDevice(bool value) { m_AllowActivationOnMobileDevice = value; }
    float get_inputActionsPerSecond() { return m_InputActionsPerSecond; }
    void set_inputActionsPerSecond(float value) { m_InputActionsPerSecond = value; }
    ScriptString* get_horizontalAxis() { return m_HorizontalAxis; }
    void set_horizontalAxis(ScriptString* value) { m_HorizontalAxis = value; }
    ScriptString* get_verticalAxis() { return m_VerticalAxis; }
    void set_verticalAxis(ScriptString* value) { m_VerticalAxis = value; }
    ScriptString* get_submitButton() { return m_SubmitButton; }
    void set_submitButton(ScriptString* value) { m_SubmitButton = value; }
    ScriptString* get_cancelButton() { return m_CancelButton; }
    void set_cancelButton(ScriptString* value) { m_CancelButton = value; }

    void UpdateModule() override;
    bool IsModuleSupported() override;
    bool ShouldActivateModule() override;
    void ActivateModule() override;
    void DeactivateModule() override;
    void Process() override;

    // Earliest unscaled time, in seconds, at which a held direction may send another move.
    // Starting at 0 lets the first one through as soon as time is above zero.
    float m_NextAction = 0;
    Vector2 m_LastMousePosition = Vector2(0, 0);
    Vector2 m_MousePosition = Vector2(0, 0);
    // These four names are looked up through Input, so they have to match the names configured
    // there.
    ScriptString* m_HorizontalAxis = ScriptRuntime::StringNewUTF8("Horizontal");
    ScriptString* m_VerticalAxis = ScriptRuntime::StringNewUTF8("Vertical");
    ScriptString* m_SubmitButton = ScriptRuntime::StringNewUTF8("Submit");
    ScriptString* m_CancelButton = ScriptRuntime::StringNewUTF8("Cancel");
    // Repeats per second for a held direction; its inverse is the wait, so 10 means 0.1 seconds.
    float m_InputActionsPerSecond = 10;
    // When true, the module counts as supported even if no mouse is present.
    bool m_AllowActivationOnMobileDevice = false;

private:
    // The three Send methods return whether a handler used the event, and Process relies on that
    // to stop early.
    bool SendUpdateEventToSelectedObject();
    bool SendMoveEventToSelectedObject();
    bool SendSubmitEventToSelectedObject();
    bool AllowMoveEventProcessing(float time);
    Vector2 GetRawMoveVector();
    // False for a mouse that neither moved, scrolled nor changed a button, which lets
    // ProcessMouseEvent return early.
    static bool UseMouse(bool pressed, bool released, PointerEventData* pointerData);
    void ProcessMouseEvent();
    void ProcessMousePress(MouseButtonEventData* data);
};

// Feeds the shared pointer steps from touches or, without touch support, from the left mouse
// button.
class TouchInputModule : public PointerInputModule
{
    SCRIPT_CLASS(TouchInputModule, PointerInputModule, kEngineAssemblyName, "RevazErevav.EventSystems", "TouchInputModule")
public:
    bool get_allowActivationOnStandalone() { return m_AllowActivationOnStandalone; }
    void set_allowActivationOnStandalone(bool value) { m_AllowActivationOnStandalone = value; }

    void UpdateModule() override;
    bool IsModuleSupported() override;
    bool ShouldActivateModule() override;
    void DeactivateModule() override;
    void Process() override;
    ScriptString* ToString();

    Vector2 m_LastMousePosition = Vector2(0, 0);
    Vector2 m_MousePosition = Vector2(0, 0);
    // When true, the module counts as supported without touch hardware, and the mouse then stands
    // in for a finger.
    bool m_AllowActivationOnStandalone = false;

private:
    // Asked anew at each use and not stored, so activation, processing and ToString follow the
    // same rule.
    static bool UseFakeInput() { return !Input::get_touchSupported(); }
    void FakeTouches();
    void ProcessTouchEvents();
};
}
SCRIPT_ENUM(RevazErevav::EventSystems::StandaloneInputModule::InputMode, kEngineAssemblyName,
            "RevazErevav.EventSystems", "StandaloneInputModule/InputMode");
